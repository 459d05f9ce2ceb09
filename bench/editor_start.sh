#!/usr/bin/env bash
# The editor's start time, from launch to its main window "Plauderwerk V1.3" being shown on a virtual
# display (Xvfb), for the Linux build and for the Windows build under Wine on the same machine.
#   bench/editor_start.sh LINUX_EDITOR WINDOWS_ZIP [RUNS]
#   (e.g. build-release/plauderwerk build-windows-release/Plauderwerk-1.3-win64.zip, made by ./run and
#   scripts/make-windows-release.sh)
# Prints the median and the range of RUNS starts (5 by default) of each, in milliseconds. The first
# start under Wine (Wine setting up its prefix) is not counted.
set -euo pipefail
linux_editor=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
zip=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
runs=${3:-5}
wine=/usr/lib/wine/wine64
command -v wine64 >/dev/null 2>&1 && wine=$(command -v wine64)

work=$(mktemp -d "${TMPDIR:-/tmp}/pw-start-XXXXXX")
xvfb_pid=
cleanup() {
  WINEPREFIX=$work/wine "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec {display_fd}<> <(:)
# -noreset: between two runs no client is connected, and a server that resets then refuses the next.
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset -ac >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$display_fd" display_number
exec {display_fd}<&-
export DISPLAY=:$display_number WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Each program from a folder of its own that holds the example NPC lists, so that no message stops it.
mkdir "$work/linux" "$work/windows"
cp "$linux_editor" "$work/linux/"
(cd "$work/windows" && cmake -E tar xf "$zip")
windows_dir=$(echo "$work"/windows/Plauderwerk-*-win64)
[ -f "$windows_dir/plauderwerk.exe" ] || { echo "no plauderwerk.exe in $zip" >&2; exit 1; }
cp "$windows_dir"/examples/*.GothicList "$work/linux/"
cp "$windows_dir"/examples/*.GothicList "$windows_dir/"
"$wine" wineboot -i >/dev/null 2>&1
"$(dirname "$wine")/wineserver" -w
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true

# One start: launch, poll every 10 ms for the visible main window, then end the program.
start_once() {
  local started pid
  started=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^Plauderwerk V1\.3$' >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$1 ended before its main window appeared" >&2; return 1; }
    sleep 0.01
  done
  echo $((($(date +%s%N) - started) / 1000000))
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while xdotool search --onlyvisible --name '^Plauderwerk V1\.3$' >/dev/null 2>&1; do sleep 0.01; done
}
report() {
  local name=$1
  shift
  sort -n | awk -v name="$name" '{ t[NR] = $1 } END { printf "%s: median %d ms (%d to %d ms, %d starts)\n", name, t[int((NR + 1) / 2)], t[1], t[NR], NR }'
}
for _ in $(seq "$runs"); do QT_QPA_PLATFORM=xcb start_once "$work/linux/$(basename "$linux_editor")"; done | report "Linux (xcb)"
start_once "$wine" "$windows_dir/plauderwerk.exe" >/dev/null
for _ in $(seq "$runs"); do start_once "$wine" "$windows_dir/plauderwerk.exe"; done | report "Windows unter Wine"
