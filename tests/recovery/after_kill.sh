#!/usr/bin/env bash
# Crash recovery of the real program: killed with SIGKILL while its list has unsaved changes, it is
# started again and offers the copy it kept; saved and closed by its close box, it ends cleanly. Driven on a virtual X server with real key events
# (xdotool), as a user at the keyboard would; every folder it uses lies in a scratch folder.
# Usage: after_kill.sh PLAUDERWERK EXAMPLES_DIR
set -euo pipefail
program=$1
examples=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  {
    for pid in "${pids[@]}"; do
      kill -KILL "$pid" || true
      wait "$pid" || true
    done
  } 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program in a folder of its own, with the NPC lists, so that no start-up warning waits for an
# answer and its Options.ini goes there; the user's folders and the cache in the scratch folder too.
mkdir -p "$scratch/prog" "$scratch/home" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$program" "$scratch/prog/plauderwerk"
cp "$examples"/*.GothicList "$scratch/prog/"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/cache \
  XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
copies=$scratch/cache/Plauderwerk/Wiederherstellung

# -noreset: between two runs no client is connected, and a server that resets then refuses the next.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)

fail() {
  echo "FAIL: $1" >&2
  for log in "$scratch"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
# Waits (up to 30 s) until the shell condition holds.
wait_for() {
  for _ in $(seq 300); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "$2"
}
# The id of the visible window whose name matches, once it is there.
window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}
caption() { xdotool getwindowname "$1"; }

wait_for '[ -s "$scratch/display" ]' "Xvfb did not start"
export DISPLAY=:$(head -n1 "$scratch/display")

# --- first run: one element inserted from the keyboard, then killed ------------------------------
"$scratch/prog/plauderwerk" >"$scratch/first.log" 2>&1 &
first=$!
pids+=("$first")
main=$(window '^Plauderwerk V1\.3')
xdotool windowfocus --sync "$main"
# The list has the focus and its first line at start: Einfg, "Code einfügen", the code, its button.
xdotool key Insert
window '^Men' >/dev/null
xdotool key Tab space
window 'Daedalus Code' >/dev/null
xdotool type --delay 20 'B_Gerettet ();'
xdotool key Tab space
wait_for '[[ $(caption "$main") == *"*" ]]' "the caption shows no change mark: $(caption "$main")"
wait_for 'grep -qs "B_Gerettet" "$copies"/*.dia' "no recovery copy in $copies"
{
  kill -KILL "$first"
  wait "$first" || true
} 2>/dev/null
ls "$copies"/*.dia >/dev/null 2>&1 || fail "the copy went with the killed program"

# --- second run: the restore is offered and taken -----------------------------------------------
"$scratch/prog/plauderwerk" >"$scratch/second.log" 2>&1 &
second=$!
pids+=("$second")
question=$(window '^Plauderwerk Wiederherstellung$')
xdotool windowfocus --sync "$question"
xdotool key Return  # "Wiederherstellen" is the default button
main=$(window '^Plauderwerk V1\.3')
wait_for '[[ $(caption "$main") == *"*" ]]' "the restored list shows no change mark: $(caption "$main")"

# Strg+S: the restored list has no file yet, so the save dialog asks for one.
saved=$scratch/gerettet.dia
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
dialog=$(window 'Speichern')
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$saved"
xdotool key Return
wait_for 'grep -qs "B_Gerettet" "$saved"' "the restored list was not saved to $saved"
grep -q ':  :Code: B_Gerettet ();' "$saved" || fail "the saved list lacks the code line: $(cat "$saved")"
wait_for '[[ $(caption "$main") != *"*" ]]' "saved, the caption still shows a change: $(caption "$main")"
# Saved, nothing is left to recover: neither the old copy nor one of this run.
wait_for '! ls "$copies"/*.dia >/dev/null 2>&1' "copies left after the save: $(ls "$copies")"

# The close box (what a window manager sends for it): a saved list asks nothing, and the program
# ends cleanly, its lock and copies gone with it.
python3 "$(dirname "$0")/close_window.py" "$main"
for _ in $(seq 300); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$second" 2>/dev/null && fail "the program did not end when its window was closed"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
[ -z "$(ls -A "$copies")" ] || fail "a clean end left files behind: $(ls "$copies")"
echo "restored after SIGKILL, saved, and ended cleanly"
