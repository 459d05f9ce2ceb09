#!/usr/bin/env bash
# Unpacks the .deb that `cpack -G DEB` made in the build folder into a scratch root (dpkg -x) and
# runs the installed converter from there. Builds nothing itself.
# Usage: deb_test.sh BUILD_DIR TEST_DATA_DIR BUILT_CONVERTER
# Exit 77 (a skip for ctest) when dpkg is missing or no package, or only an outdated one, is there.
set -euo pipefail
build=$1
data=$2
built=$3

skip() {
  echo "ÜBERSPRUNGEN: $*"
  exit 77
}
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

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

for file in usr/bin/plauderwerk usr/bin/plauderwerk-convert usr/bin/npc \
    usr/share/applications/plauderwerk.desktop usr/share/icons/hicolor/scalable/apps/plauderwerk.svg \
    usr/share/plauderwerk/examples/Beispiel.dia usr/share/plauderwerk/examples/Npc_Instancen.GothicList \
    usr/share/plauderwerk/examples/Npc_voices.GothicList usr/share/plauderwerk/examples/Npc_Pfade.GothicList; do
  [ -f "$root/$file" ] || fail "$file fehlt im Paket"
done
for program in plauderwerk plauderwerk-convert npc; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program ist nicht ausführbar"
done
# Nothing of the build: no test programs, no path back into the build folder.
if dpkg-deb -c "$deb" | grep -E 'core-tests|test_' >/dev/null; then fail "Testprogramme im Paket"; fi
if grep -a -q -F "$build" "$root/usr/bin/plauderwerk-convert"; then fail "der Umwandler verweist auf den Build-Ordner"; fi

grep -qx 'Categories=Development;' "$root/usr/share/applications/plauderwerk.desktop" ||
  fail "die Desktop-Datei nennt die Kategorie Development nicht"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/plauderwerk.desktop"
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
