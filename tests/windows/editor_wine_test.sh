#!/usr/bin/env bash
# The Windows editor under Wine on a virtual display (Xvfb), driven like a user drives it: mouse
# clicks and key presses sent to the X server (xdotool), which Wine hands to the program as Windows
# messages. It checks the real downloads, not a test build:
#   1. the portable zip: the editor starts into its main window "Plauderwerk V1.3"; for every golden
#      case it opens the list ("Öffnen"), converts it ("Umwandeln") and saves the script
#      ("Speichern" of "Gothic Code"), and the saved bytes equal the Linux converter's output; closed,
#      it writes its settings beside itself (its folder is writable); the viewer shows a file whose
#      name lies outside the ANSI code page;
#   2. the installer: installs silently (/S) into Program Files of a fresh Wine prefix, with the
#      start-menu entry and the .dia type; the installed editor starts and, its folder not writable,
#      keeps its settings in %LOCALAPPDATA%\Plauderwerk; the silent uninstaller removes the program
#      and the .dia type and leaves those settings alone.
# Part 2 runs Wine as the user nobody: as root every folder is writable, under Wine too.
#
# Usage: editor_wine_test.sh PACKAGE_DIR LINUX_CONVERTER TEST_DATA_DIR
#   PACKAGE_DIR holds Plauderwerk-*-win64.zip and Plauderwerk-*-win64-setup.exe (cpack's output).
# Prints the editor's start time under Wine; PW_WINE_SCREENSHOT=FILE saves the main window there.
# Part 1 also shows the example list's map on the tab "Karte" and clicks a node (check_map); it needs
# xclip and imagemagick. PW_WINE_MAP_SCREENSHOT=FILE saves the window with the map there.
set -euo pipefail
packages=$(cd "$1" && pwd)
converter=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
data=$(cd "$3" && pwd)

# A failure names its cause and leaves a picture of the screen behind.
fail() {
  echo "FEHLER: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
    import -window root "${TMPDIR:-/tmp}/pw-wine-failure.png" 2>/dev/null &&
      echo "(Bildschirm: ${TMPDIR:-/tmp}/pw-wine-failure.png)" >&2
  fi
  exit 1
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool fehlt (Debian: xvfb, xdotool)"
done
wine=/usr/lib/wine/wine64
command -v wine64 >/dev/null 2>&1 && wine=$(command -v wine64)
[ -x "$wine" ] || fail "wine64 fehlt"
wineserver=$(dirname "$wine")/wineserver
shopt -s nullglob
zips=("$packages"/Plauderwerk-*-win64.zip)
setups=("$packages"/Plauderwerk-*-win64-setup.exe)
[ ${#zips[@]} -eq 1 ] && [ ${#setups[@]} -eq 1 ] || fail "kein Zip und kein Installer in $packages (erst cpack)"
shopt -u nullglob
# Each download stays small enough to fetch on a slow line.
for package in "${zips[0]}" "${setups[0]}"; do
  size=$(stat -c %s "$package")
  echo "$(basename "$package"): $((size / 1024)) KiB"
  [ "$size" -lt $((40 * 1024 * 1024)) ] || fail "$(basename "$package") ist 40 MB groß oder größer"
done

# A scratch folder everyone may enter (in /tmp, whatever TMPDIR says): the user nobody reads the
# installer there.
work=$(mktemp -d /tmp/pw-wine-XXXXXX)
chmod 755 "$work"
xvfb_pid=
cleanup() {
  WINEPREFIX=$work/wine "$wineserver" -k 2>/dev/null || true
  [ -d "$work/home" ] && setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$work/home" WINEPREFIX="$work/home/wine" "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- the display ----------------------------------------------------------------------------------
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset -ac >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$display_fd" display_number || fail "Xvfb startet nicht: $(cat "$work/xvfb.log")"
exec {display_fd}<&-
export DISPLAY=:$display_number
unset WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Runs the check ($2...) every tenth of a second until it succeeds, at most $1 times, and prints
# what it prints.
poll() {
  local tries=$1 out
  shift
  for _ in $(seq "$tries"); do
    out=$("$@") && { echo "$out"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until no visible window matches $1 any more.
wait_gone() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "das Fenster \"$1\" geht nicht zu"
}
# Clicks with the left button at x y inside window $1 (the pointer warped there, the button pressed
# and released through the X server's test extension, as a real mouse does).
click() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1 mouseup 1
}
# Prints the id of a visible window whose name matches $1; fails when there is none.
visible() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .
}
# Prints the geometry ("X Y WIDTH HEIGHT") of the popup menu that a toolbar button opens at x y of
# the main window ($main_x, $main_y); fails when it is not open.
popup_at() {
  local id X Y WIDTH HEIGHT
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -v WINDOW)"
    if [ $((X - main_x - $1)) -ge -3 ] && [ $((X - main_x - $1)) -le 3 ] &&
      [ $((Y - main_y - $2)) -ge -3 ] && [ $((Y - main_y - $2)) -le 3 ]; then
      echo "$X $Y $WIDTH $HEIGHT"
      return 0
    fi
  done
  return 1
}
# Does a user's step (the words before --) until the check after -- succeeds within 5 s, at most 20
# times, and prints what the check prints. A click or key press that comes while the program is
# still busy (a dialog closing, a list loading) is lost, as it would be for a user; Escape closes
# what a lost step left open.
retry() {
  local what=$1 action=() out
  shift
  while [ "$1" != -- ]; do
    action+=("$1")
    shift
  done
  shift
  for _ in $(seq 20); do
    "${action[@]}"
    poll 50 "$@" && return 0
    keys_to "$window" key Escape
  done
  fail "$what: kein Erfolg nach 20 Versuchen"
}
# The steps: a toolbar button and the Nth entry of its menu, chosen by key. Windows' menus stop on
# entries that cannot be chosen as well, so N counts every entry.
choose_entry() {
  click "$window" "$1" 16
  poll 30 popup_at "$2" 33 >/dev/null || return 0
  local keys=()
  for _ in $(seq "$3"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}
# Starts the editor ($1, a Windows path) and waits for its main window; the messages it shows on
# the way (missing NPC lists) are confirmed with Return. Sets window, main_x, main_y, main_width,
# main_height.
start_editor() {
  local started=$(date +%s%N) id X Y WIDTH HEIGHT
  "${run[@]}" "$wine" "$1" >>"$work/editor.log" 2>&1 &
  editor_pid=$!
  window=
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    id=$(xdotool search --onlyvisible --name '^Plauderwerk$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && keys_to "$id" key Return
    sleep 0.1
  done
  [ -n "$window" ] || fail "das Hauptfenster \"Plauderwerk V1.3\" erscheint nicht"
  start_ms=$((($(date +%s%N) - started) / 1000000))
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -v WINDOW)"
  main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT
}
# Presses keys ($2...) in window $1. Without a window manager the X server sends key presses to the
# window under the pointer, so the pointer goes there first.
keys_to() {
  local window=$1
  shift
  xdotool mousemove --window "$window" 5 5
  xdotool "$@"
}
# Types a file name into the name field of file dialog $1 (where its focus starts) and confirms it.
enter_file_name() {
  keys_to "$1" key Home shift+End
  xdotool type --delay 20 "$2"
  xdotool key Return
}

# A fresh Wine prefix with Wine's own fonts where Wine looks for them (Debian's wine64 does not). A
# crash ends the program at once, with its report in the log, instead of waiting in Wine's dialog.
make_prefix() {
  "$wine" wineboot -i >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  "$wineserver" -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}

# Closes the main window as its close box does, and waits for the program's end.
close_editor() {
  keys_to "$window" key alt+F4
  wait "$editor_pid" || fail "der Editor endet nicht ordentlich: $(tail -n 5 "$work/editor.log")"
}

main_title='^Plauderwerk V1\.3$'
dialog_title='^(Öffnen|Open|Speichern unter|Save As)$'

# --- 1. the portable folder from the zip ----------------------------------------------------------
export WINEPREFIX=$work/wine
make_prefix
mkdir "$work/portable"
(cd "$work/portable" && cmake -E tar xf "${zips[0]}")
program_dir=$(echo "$work"/portable/Plauderwerk-*-win64)
[ -f "$program_dir/plauderwerk.exe" ] || fail "plauderwerk.exe fehlt im Zip"

# The NPC lists of the examples beside the program, as LIESMICH.txt tells a user to do.
cp "$program_dir"/examples/*.GothicList "$program_dir/"
run=()
start_editor "$program_dir/plauderwerk.exe"
echo "Start des Editors unter Wine bis zum Hauptfenster: $start_ms ms"
if [ -n "${PW_WINE_SCREENSHOT:-}" ] && command -v import >/dev/null 2>&1; then
  sleep 1
  import -window "$window" "$PW_WINE_SCREENSHOT"
fi

mkdir "$work/out"
cases=0
for input in "$data"/convert/*/input.dia; do
  name=$(basename "$(dirname "$input")")
  # "Plauderwerk Code" (the toolbar's first button) -> "Öffnen", the second entry of its menu.
  dialog=$(retry "Öffnen" choose_entry 60 1 2 -- visible "$dialog_title")
  enter_file_name "$dialog" "$("$wine" winepath -w "$input" 2>/dev/null)"
  wait_gone "$dialog_title"
  # "Umwandeln", centred below the list; its run ends with the message "Compile Vorgang beendet".
  message=$(retry "Umwandeln" click "$window" $((main_width / 2)) $((main_height - 37)) -- visible '^Plauderwerk$')
  if ! "$converter" --check "$input" >/dev/null 2>&1; then
    # A list with errors is converted only when the user says so: "Ja" (the default is "Nein").
    question=$message
    keys_to "$question" key shift+Tab space
    message=
    for _ in $(seq 600); do
      message=$(visible '^Plauderwerk$' || true)
      [ -n "$message" ] && [ "$message" != "$question" ] && break
      message=
      sleep 0.1
    done
    [ -n "$message" ] || fail "$name: nach \"Trotzdem umwandeln?\" kommt keine Meldung"
  fi
  keys_to "$message" key Return
  wait_gone '^Plauderwerk$'
  # "Gothic Code" (the second button) -> "Speichern", the second entry, below "Öffnen" (greyed).
  dialog=$(retry "Speichern" choose_entry 200 146 2 -- visible "$dialog_title")
  enter_file_name "$dialog" "$("$wine" winepath -w "$work/out/$name.d" 2>/dev/null)"
  wait_gone "$dialog_title"
  # The script is written once the dialog has closed, through a temporary file and a rename.
  for _ in $(seq 600); do
    [ -f "$work/out/$name.d" ] && break
    sleep 0.1
  done
  [ -f "$work/out/$name.d" ] || fail "$name: der Editor hat kein Skript gespeichert"
  "$converter" "$input" >"$work/out/$name.linux.d" 2>/dev/null
  cmp "$work/out/$name.linux.d" "$work/out/$name.d" || fail "$name: der Editor unter Wine speichert andere Bytes als der Umwandler unter Linux"
  cases=$((cases + 1))
done
[ "$cases" -gt 0 ] || fail "keine Fälle in $data/convert"
echo "Unter Wine geöffnet, umgewandelt, gespeichert: $cases Fälle, Bytes wie unter Linux"

# --- the map tab: Graphviz and the map's painter under Wine ------------------------------------------
# Prints "X Y", the middle of the topmost area of colour $1 in window $2 (a node's fill; the legend
# below the nodes has the same colours), when there is one of at least 200 pixels and 20 x 10.
area_of_colour() {
  import -window "$2" "$work/map.png" 2>/dev/null || return 1
  convert "$work/map.png" -alpha off -fill black +opaque "$1" -fill white -opaque "$1" \
    -define connected-components:verbose=true -connected-components 4 null: 2>/dev/null |
    awk '/(255,255,255|gray\(255\)|white)/ && $4 >= 200 {
           split($2, box, /[x+]/)
           if (box[1] < 20 || box[2] < 10) next
           if (!found || box[4] < top) { found = 1; top = box[4]; x = box[3] + int(box[1] / 2); y = box[4] + int(box[2] / 2) }
         }
         END { if (found) print x, y; else exit 1 }'
}
# Opens the example list, shows the tab "Karte" (Strg+Umschalt+Tab from the list: the last tab), clicks
# the node of DIA_Wirt_Arbeit (the one dialogue of the plain fill) and checks that its header is then
# chosen on the list: Return there opens the header's dialog with that name.
check_map() {
  local dialog node x y header name
  dialog=$(retry "Öffnen" choose_entry 60 1 2 -- visible "$dialog_title")
  enter_file_name "$dialog" "$("$wine" winepath -w "$program_dir/examples/Beispiel.dia" 2>/dev/null)"
  wait_gone "$dialog_title"
  node=$(retry "Karte" eval 'click "$window" $((main_width / 2)) $((main_height / 2)); keys_to "$window" key ctrl+shift+Tab' \
    -- area_of_colour '#eef3fb' "$window")
  read -r x y <<<"$node"
  if [ -n "${PW_WINE_MAP_SCREENSHOT:-}" ]; then
    cp "$work/map.png" "$PW_WINE_MAP_SCREENSHOT"
  fi
  click "$window" "$x" "$y"
  header=$(retry "Kopf des Dialogs" keys_to "$window" key Return -- visible '^Erstellen eines Dialog-Kopfes$')
  # The name field has the focus: its text goes through the clipboard, which Wine shares with X.
  keys_to "$header" key ctrl+a ctrl+c
  name=$(poll 50 xclip -o -selection clipboard) || fail "die Karte: kein Name aus dem Dialog-Kopf"
  keys_to "$header" key Escape
  wait_gone '^Erstellen eines Dialog-Kopfes$'
  [ "$name" = DIA_Wirt_Arbeit ] || fail "die Karte: ein Klick auf DIA_Wirt_Arbeit wählt \"$name\" in der Liste"
  echo "Karte unter Wine: gezeichnet, ein Klick auf einen Knoten wählt seinen Kopf in der Liste"
}
command -v xclip >/dev/null 2>&1 && command -v convert >/dev/null 2>&1 || fail "xclip und imagemagick fehlen"
check_map

# Closed, it writes its settings into its own (writable) folder.
close_editor
[ -f "$program_dir/Options.ini" ] || fail "der tragbare Editor schreibt Options.ini nicht neben sich"

# The viewer gets its file name whole, also one that the ANSI code page cannot hold (Windows hands
# main() its arguments only in that code page).
npc_file="$work/out/Ärger_€_Ω.d"
printf 'instance Npc (C_NPC)\r\n{\r\n};\r\n' >"$npc_file"
LC_ALL=C.UTF-8 "$wine" "$program_dir/npc.exe" "$(LC_ALL=C.UTF-8 "$wine" winepath -w "$npc_file" 2>/dev/null)" \
  >>"$work/editor.log" 2>&1 &
npc_pid=$!
npc_window=$(poll 600 visible '^NPC') || fail "der NPC-Betrachter zeigt kein Fenster"
[ "$(xdotool getwindowname "$npc_window")" = "NPC - Ärger_€_Ω.d" ] ||
  fail "der NPC-Betrachter nennt die Datei \"$(xdotool getwindowname "$npc_window")\""
kill "$npc_pid" 2>/dev/null || true
wait "$npc_pid" 2>/dev/null || true
"$wineserver" -k 2>/dev/null || true

# --- 2. the installer, as the user nobody -----------------------------------------------------------
home=$work/home
mkdir "$home"
cp "${setups[0]}" "$home/setup.exe"
chown -R nobody:nogroup "$home"
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$home" WINEPREFIX="$home/wine" USER=nobody DISPLAY="$DISPLAY" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}
as_nobody "$wine" wineboot -i >/dev/null 2>&1
as_nobody "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
as_nobody "$wineserver" -w
as_nobody mkdir -p "$home/wine/drive_c/windows/Fonts"
as_nobody sh -c "cp /usr/share/wine/fonts/* '$home/wine/drive_c/windows/Fonts/'" 2>/dev/null || true

as_nobody "$wine" "$home/setup.exe" /S >/dev/null 2>&1
installed="$home/wine/drive_c/Program Files/Plauderwerk"
for file in plauderwerk.exe plauderwerk-convert.exe npc.exe platforms/qwindows.dll \
  translations/qtbase_de.qm translations/qscintilla_de.qm LIESMICH.txt examples/Beispiel.dia Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "nach der Installation fehlt Program Files\\Plauderwerk\\$file"
done
find "$home/wine/drive_c" -path '*Start Menu/Programs/Plauderwerk*/Plauderwerk.lnk' | grep -q . ||
  fail "kein Eintrag im Startmenü"
as_nobody "$wine" reg query 'HKLM\Software\Classes\.dia' 2>/dev/null | grep -q Plauderwerk.Dialogliste ||
  fail ".dia ist nicht dem Editor zugeordnet"
as_nobody "$wine" reg query 'HKLM\Software\Classes\Plauderwerk.Dialogliste\shell\open\command' 2>/dev/null |
  grep -qi 'plauderwerk.exe" "%1"' || fail ".dia öffnet nicht im Editor"

# Program Files is not writable for a user on Windows; here the folder's owner takes the right away.
as_nobody chmod -R a-w "$installed"
run=(as_nobody)
start_editor "C:\\Program Files\\Plauderwerk\\plauderwerk.exe"
close_editor
settings="$home/wine/drive_c/users/nobody/AppData/Local/Plauderwerk"
[ -f "$settings/Options.ini" ] || fail "der installierte Editor schreibt Options.ini nicht nach %LOCALAPPDATA%\\Plauderwerk"
[ ! -e "$installed/Options.ini" ] || fail "der installierte Editor schreibt in seinen eigenen Ordner"

as_nobody chmod -R u+w "$installed"
# The uninstaller runs on from a copy of itself, so its end is waited for by what it removes.
as_nobody "$wine" "C:\\Program Files\\Plauderwerk\\Uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 600); do
  [ -e "$installed" ] || break
  sleep 0.1
done
[ ! -e "$installed" ] || fail "die Deinstallation lässt Program Files\\Plauderwerk zurück"
[ -f "$settings/Options.ini" ] || fail "die stille Deinstallation löscht die Einstellungen"
if as_nobody "$wine" reg query 'HKLM\Software\Classes\Plauderwerk.Dialogliste' >/dev/null 2>&1; then
  fail "die Deinstallation lässt den Dateityp Plauderwerk.Dialogliste zurück"
fi
echo "Installer: still installiert, gestartet, Einstellungen in %LOCALAPPDATA%\\Plauderwerk, still deinstalliert"
