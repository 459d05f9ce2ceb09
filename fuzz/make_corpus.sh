#!/usr/bin/env bash
# Makes the seeds of every target from the test fixtures and examples, so that they are never kept
# twice in the repository. fuzz/run.sh calls it before each run.
# Usage: fuzz/make_corpus.sh [FOLDER]     (default fuzz-out/seeds; one subfolder per target)
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=${1:-fuzz-out/seeds}
rm -rf "$corpus"
mkdir -p "$corpus"/{fuzz_dia_convert,fuzz_blocks_readers,fuzz_edit_sequence,fuzz_list_check,fuzz_options_ini,fuzz_npc_lists,fuzz_daedalus_import,fuzz_mod_check,fuzz_play}

# A seed's name is its path below tests/data or examples, slashes made underscores.
seed_name() { local p=${1#tests/data/}; p=${p#./}; echo "${p//\//_}"; }

# Dialogue lists (and scripts, which are lines outside the grammar) for the list targets. The edit
# sequence reads its input as choices, so any bytes do; the lists give it a start.
while IFS= read -r -d '' f; do
  for t in fuzz_dia_convert fuzz_blocks_readers fuzz_edit_sequence fuzz_list_check; do
    cp "$f" "$corpus/$t/$(seed_name "$f")"
  done
done < <(find tests/data examples -type f \( -name '*.dia' -o -name '*.d' \) -print0)

# Scripts for the import: the samples written by hand and the conversions' expected scripts.
while IFS= read -r -d '' f; do
  cp "$f" "$corpus/fuzz_daedalus_import/$(seed_name "$f")"
  cp "$f" "$corpus/fuzz_play/$(seed_name "$f")"
done < <(find tests/data examples -type f -name '*.d' -print0)

# The mod check: the test mod's scripts, the byte 0x1E, a list checked against them.
mod_scripts=$(mktemp)
find tests/data/mod -type f -name '*.d' -print0 | sort -z | xargs -0 cat >"$mod_scripts"
while IFS= read -r -d '' f; do
  { cat "$mod_scripts"; printf '\x1e'; cat "$f"; } >"$corpus/fuzz_mod_check/$(seed_name "$f")"
done < <(find tests/data/mod_check -type f -name '*.dia' -print0)
rm -f "$mod_scripts"

while IFS= read -r -d '' f; do
  cp "$f" "$corpus/fuzz_options_ini/$(seed_name "$f")"
done < <(find tests/data -type f -name '*.ini' -print0)

# NPC lists: instances, voices, paths, name, remembered lines, voice, separated by the byte 0x1E;
# the single byte 0x1F stands for a missing file.
npc_seed() {  # folder name remembered voice [missing-part]
  local dir=$1 name=$2 remembered=$3 voice=$4 missing=${5:-}
  local parts=("$dir/Npc_Instancen.GothicList" "$dir/Npc_voices.GothicList" "$dir/Npc_Pfade.GothicList")
  for i in 0 1 2; do
    if [ "$missing" = "$i" ]; then printf '\x1f'; else cat "${parts[$i]}"; fi
    printf '\x1e'
  done
  printf '%s\x1e%s\x1e%s' "$name" "$remembered" "$voice"
}
npc_seed tests/data/npc Bauer '' 11 > "$corpus/fuzz_npc_lists/listed"
npc_seed tests/data/npc 'der held' $'Der Held = 15\nBauer = 3' 15 > "$corpus/fuzz_npc_lists/remembered"
npc_seed tests/data/npc vlk_diego '' 12 1 > "$corpus/fuzz_npc_lists/no_voice_list"
npc_seed tests/data/npc Bauer '' 11 2 > "$corpus/fuzz_npc_lists/no_path_list"
npc_seed examples Wirt 'Bau = 2' 7 > "$corpus/fuzz_npc_lists/examples"

du -sh "$corpus" | sed 's/^/seeds: /'
