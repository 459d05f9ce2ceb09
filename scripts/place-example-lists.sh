#!/usr/bin/env bash
# Puts the example NPC lists (examples/*.GothicList) into FOLDER when it holds none of the three, so
# that the editor built there starts on them instead of warning that they are missing. A folder with
# any list of its own is left as it is. ./run calls it for build-release/.
# Usage: scripts/place-example-lists.sh FOLDER
set -euo pipefail
folder=$1
examples=$(cd "$(dirname "$0")/../examples" && pwd)
lists=(Npc_Instancen.GothicList Npc_voices.GothicList Npc_Pfade.GothicList)

for list in "${lists[@]}"; do
  [ -e "$folder/$list" ] && exit 0
done
for list in "${lists[@]}"; do
  cp "$examples/$list" "$folder/$list"
done
echo "The example NPC lists are now in $folder/ (lists of your own replace them)."
