#!/usr/bin/env bash
# The installed editor, run by whoever runs the tests (root here): installed into a scratch prefix,
# its folder bin/ is writable for that user, as /usr/bin is for root, yet it keeps Options.ini in the
# user's configuration folder and its first-start notes name that folder and the example lists.
# Started on a virtual X server; each note is read as a screen reader reads it (AT-SPI) and
# confirmed with Return; the window is closed by its close box.
# Usage: installed_editor.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is missing (apt-get install xvfb xdotool dbus at-spi2-core python3-pyatspi)" >&2; exit 1; }
done
# A D-Bus session of its own with the accessibility bus, as a desktop starts it for Orca.
if [ -z "${PW_ATSPI_SESSION:-}" ]; then
  exec dbus-run-session -- env PW_ATSPI_SESSION=1 bash "$0" "$@"
fi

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
fail() {
  echo "FAIL: $1" >&2
  for log in "$scratch"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}

prefix=$scratch/usr
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || fail "cmake --install failed"
[ -x "$prefix/bin/plauderwerk" ] || fail "no $prefix/bin/plauderwerk"
touch "$prefix/bin/.beschreibbar" && rm "$prefix/bin/.beschreibbar" || fail "$prefix/bin is not writable"

mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset XDG_CONFIG_HOME WAYLAND_DISPLAY
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
config=$HOME/.config/Plauderwerk

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 300); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$scratch/display")

window() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [ -n "$id" ] || fail "no window \"$1\""
  echo "$id"
}

"$prefix/bin/plauderwerk" >"$scratch/editor.log" 2>&1 &
editor=$!
pids+=("$editor")
# The two notes about the missing NPC lists come before the main window.
for note in 1 2; do
  box=$(window '^Plauderwerk$')
  /usr/bin/python3 "$here/window_text.py" "$editor" Plauderwerk >"$scratch/note$note.txt" ||
    fail "note $note cannot be read: $(cat "$scratch/note$note.txt")"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name '^Plauderwerk$' 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
  done
done
main=$(window '^Plauderwerk V1\.3')
python3 "$here/../recovery/close_window.py" "$main"
for _ in $(seq 300); do
  kill -0 "$editor" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor" 2>/dev/null && fail "the editor did not end when its window was closed"
status=0
wait "$editor" || status=$?
[ "$status" -eq 0 ] || fail "the editor ended with status $status"

# Nothing beside the program; the settings in the configuration folder.
[ ! -e "$prefix/bin/Options.ini" ] || fail "the installed editor wrote $prefix/bin/Options.ini"
extra=$(ls -A "$prefix/bin" | grep -vx -e plauderwerk -e plauderwerk-convert || true)
[ -z "$extra" ] || fail "the installed editor left files beside itself: $extra"
[ -f "$config/Options.ini" ] || fail "no Options.ini in $config"

# The notes name that folder and the package's example lists, never the program's own folder.
grep -q "Sie haben keine Npc Instanz Liste in ihrem Ordner." "$scratch/note1.txt" ||
  fail "the first note is not about the instance list: $(cat "$scratch/note1.txt")"
grep -q "Sie haben keine Npc Voice Liste in ihrem Ordner." "$scratch/note2.txt" ||
  fail "the second note is not about the voice list: $(cat "$scratch/note2.txt")"
for note in 1 2; do
  grep -qF "Ihr Ordner: $config" "$scratch/note$note.txt" ||
    fail "note $note does not name $config: $(cat "$scratch/note$note.txt")"
  grep -qF "Beispiel-Listen aus $prefix/share/plauderwerk/examples dorthin kopieren." "$scratch/note$note.txt" ||
    fail "note $note does not name the example lists: $(cat "$scratch/note$note.txt")"
  if grep -qF "$prefix/bin" "$scratch/note$note.txt"; then
    fail "note $note names the program's folder: $(cat "$scratch/note$note.txt")"
  fi
done
echo "installed editor run by $(id -un): settings in $config, the notes name it, nothing beside the program"
