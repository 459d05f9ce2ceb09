#!/usr/bin/env bash
# Unpacks the .deb that `cpack -G DEB` made in the build folder into a scratch root (dpkg -x) and
# runs the installed converter from there. Builds nothing itself.
# Usage: deb_test.sh BUILD_DIR TEST_DATA_DIR BUILT_CONVERTER
# Exit 77 (a skip for ctest) when dpkg is missing or no package, or only an outdated one, is there.
set -euo pipefail
build=$1
data=$2
built=$3

. "$(dirname "$0")/lib.sh"

command -v dpkg >/dev/null 2>&1 || skip "dpkg fehlt, das Paket kann nicht ausgepackt werden"
shopt -s nullglob
packages=("$build"/plauderwerk_*.deb)
[ ${#packages[@]} -eq 1 ] || skip "kein (eindeutiges) Paket in $build; erst 'cpack -G DEB' dort ausführen"
deb=${packages[0]}
[ "$deb" -nt "$built" ] || skip "$deb ist älter als der Build; erst 'cpack -G DEB' erneut ausführen"

root=$(mktemp -d "${TMPDIR:-/tmp}/pw-deb-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# The dependencies come from the binaries, not from a hand-kept list.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
  [[ $depends == *"$lib"* ]] || fail "Depends ohne $lib: $depends"
done

for file in usr/bin/plauderwerk usr/bin/plauderwerk-convert usr/lib/plauderwerk/npc \
    usr/share/applications/plauderwerk.desktop usr/share/icons/hicolor/scalable/apps/plauderwerk.svg \
    usr/share/mime/packages/plauderwerk.xml usr/share/metainfo/org.example.plauderwerk.metainfo.xml \
    usr/share/doc/plauderwerk/copyright usr/share/doc/plauderwerk/changelog.gz \
    usr/share/man/man1/plauderwerk.1.gz usr/share/man/man1/plauderwerk-convert.1.gz \
    usr/share/man/man1/plauderwerk-npc.1.gz \
    usr/share/plauderwerk/examples/Beispiel.dia usr/share/plauderwerk/examples/Npc_Instancen.GothicList \
    usr/share/plauderwerk/examples/Npc_voices.GothicList usr/share/plauderwerk/examples/Npc_Pfade.GothicList; do
  [ -f "$root/$file" ] || fail "$file fehlt im Paket"
done
for program in usr/bin/plauderwerk usr/bin/plauderwerk-convert usr/lib/plauderwerk/npc; do
  [ -x "$root/$program" ] || fail "$program ist nicht ausführbar"
done
# The viewer is the editor's helper: no command of that generic name.
[ ! -e "$root/usr/bin/npc" ] || fail "usr/bin/npc ist im Paket"
# Nothing of the build: no test programs, no path back into the build folder.
if dpkg-deb -c "$deb" | grep -E 'core-tests|test_' >/dev/null; then fail "Testprogramme im Paket"; fi
if grep -a -q -F "$build" "$root/usr/bin/plauderwerk-convert"; then fail "der Umwandler verweist auf den Build-Ordner"; fi

desktop=$root/usr/share/applications/plauderwerk.desktop
grep -qx 'Categories=Development;' "$desktop" || fail "die Desktop-Datei nennt die Kategorie Development nicht"
# A double-click hands the file over; the types are those the package registers.
grep -qx 'Exec=plauderwerk %f' "$desktop" || fail "die Desktop-Datei übergibt keine Datei (%f)"
for type in application/x-plauderwerk-dialogue text/x-daedalus; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "die Desktop-Datei nennt $type nicht"
  grep -q "type=\"$type\"" "$root/usr/share/mime/packages/plauderwerk.xml" || fail "$type ist nicht registriert"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/plauderwerk.desktop"
fi

# The manual pages open with man, and the converter's names every mode its help names.
if command -v man >/dev/null 2>&1; then
  page=$(MANPATH="$root/usr/share/man" MANWIDTH=100 man plauderwerk-convert 2>&1) || fail "man plauderwerk-convert: $page"
  for mode in -o -d --strict --import --check --npc-dir --voice-script --map --help --version; do
    grep -q -- "^ *$mode\b" <<<"$page" || fail "die Handbuchseite nennt $mode nicht"
  done
fi

# The viewer's page is named as the package installs it, and calls it by the path it has there.
if command -v man >/dev/null 2>&1; then
  page=$(MANPATH="$root/usr/share/man" MANWIDTH=100 man plauderwerk-npc 2>&1) || fail "man plauderwerk-npc: $page"
  head -n 1 <<<"$page" | grep -q '^PLAUDERWERK-NPC(1) ' || fail "die Seite des Betrachters heißt nicht PLAUDERWERK-NPC(1): $(head -n 1 <<<"$page")"
  grep -q '^ *plauderwerk-npc - ' <<<"$page" || fail "der Name der Seite des Betrachters ist nicht plauderwerk-npc"
  grep -q '^ *\/usr\/lib\/plauderwerk\/npc DATEI' <<<"$page" || fail "der Aufruf des Betrachters nennt nicht /usr/lib/plauderwerk/npc"
  if grep -Eq '^ *npc( |$)' <<<"$page"; then fail "ein Aufruf des Betrachters nennt npc ohne Pfad"; fi
fi

# What 1.3 can do is said wherever the package describes itself: the map, the import, the find
# window, the check.
describes() {  # what text words...
  local what=$1 text
  text=$(tr -s '[:space:]' ' ' <<<"$2")  # a word may stand at a line break
  shift 2
  for word in "$@"; do
    grep -qi -- "$word" <<<"$text" || fail "$what nennt \"$word\" nicht"
  done
}
describes "die Paketbeschreibung" "$(dpkg-deb -f "$deb" Description)" Karte Skripte.*importieren Suchfenster Prüfung
describes "der Changelog-Eintrag" "$(zcat "$root/usr/share/doc/plauderwerk/changelog.gz" | sed '/^ -- /q')" \
  "dialogue map" "Import of Daedalus" "find window" "Prüfung"
metainfo=$(cat "$root/usr/share/metainfo/org.example.plauderwerk.metainfo.xml")
describes "die AppStream-Beschreibung" "$metainfo" "dialogue map" "imports existing scripts" "find window" \
  "Karte" "Suchfenster"
if command -v man >/dev/null 2>&1; then
  describes "man plauderwerk" "$(MANPATH="$root/usr/share/man" MANWIDTH=100 man --no-hyphenation --no-justification plauderwerk 2>&1)" \
    "Reiter \"Karte\"" "Skripte importieren" "Suchfenster" "Reiter \"Prüfung\""
fi

convert=$root/usr/bin/plauderwerk-convert
version=$("$convert" --version)
[ "$version" = "plauderwerk-convert 1.3" ] || fail "--version gab: $version"

out=$root/out
mkdir "$out"
"$convert" "$data/convert/worked_example/input.dia" -o "$out/worked_example.d"
cmp "$out/worked_example.d" "$data/convert/worked_example/expected.d" ||
  fail "die Umwandlung aus dem Paket weicht vom erwarteten Skript ab"
# The shipped example converts as well, into a folder.
"$convert" -d "$out" "$root/usr/share/plauderwerk/examples/Beispiel.dia"
grep -q 'AI_Output' "$out/Beispiel.d" || fail "Beispiel.d enthält kein AI_Output"
echo "Paket $(basename "$deb") ausgepackt und der Umwandler daraus gestartet"
