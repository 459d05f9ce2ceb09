#!/usr/bin/env bash
# Registers the package's file types in a scratch XDG_DATA_HOME and asks the desktop's own lookup
# (xdg-mime, and GIO where it is installed) what each kind of file is: our lists and scripts are
# ours by content, while Dia diagrams (XML or gzip) and D sources keep their own types.
# Usage: mime_test.sh MIME_XML TEST_DATA_DIR EXAMPLES_DIR
# Exit 77 (a skip for ctest) when the tools are missing.
set -euo pipefail
mime_xml=$1
data=$2
examples=$3

. "$(dirname "$0")/lib.sh"

for tool in update-mime-database xdg-mime gzip; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool fehlt"
done
# Without File::MimeInfo's `mimetype`, xdg-mime asks file(1), which knows nothing of shared-mime-info.
command -v mimetype >/dev/null 2>&1 || skip "mimetype (libfile-mimeinfo-perl) fehlt"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pw-mime-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages" "$scratch/files"
cp "$mime_xml" "$scratch/mime/packages/plauderwerk.xml"
update-mime-database "$scratch/mime" >/dev/null 2>&1 || fail "update-mime-database lehnt $mime_xml ab"

files=$scratch/files
cp "$examples/Beispiel.dia" "$files/Beispiel.dia"
cp "$data/mime/new-list.dia" "$files/Neu.dia"
cp "$data/convert/top_level_code/input.dia" "$files/Code.dia"
cp "$data/mime/diagram.dia" "$files/Diagramm.dia"
gzip -9n -c "$data/mime/diagram.dia" >"$files/Gepackt.dia"
cp "$data/convert/worked_example/expected.d" "$files/DIA_Wirt.d"
cp "$examples/Wirtin_Hedda.d" "$files/Wirtin_Hedda.d"
# Scripts in the shapes the game's own files take (Daedalus ignores the case of its keywords), and D
# sources whose words come close to them.
cp "$data"/mime/daedalus/*.d "$data"/mime/dsrc/*.d "$files/"

failures=0
expect() {
  local file=$1 type=$2 got
  got=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_DATA_HOME="$scratch" xdg-mime query filetype "$files/$file")
  if [ "$got" != "$type" ]; then
    echo "FEHLER: xdg-mime: $file ist $got, erwartet $type" >&2
    failures=$((failures + 1))
  fi
  if command -v gio >/dev/null 2>&1; then
    got=$(XDG_DATA_HOME="$scratch" gio info -a standard::content-type "$files/$file" | sed -n 's/^ *standard::content-type: //p')
    if [ "$got" != "$type" ]; then
      echo "FEHLER: gio: $file ist $got, erwartet $type" >&2
      failures=$((failures + 1))
    fi
  fi
  echo "$file: $got"
}
expect Beispiel.dia application/x-plauderwerk-dialogue
expect Neu.dia application/x-plauderwerk-dialogue
expect Code.dia application/x-plauderwerk-dialogue
expect Diagramm.dia application/x-dia-diagram
expect Gepackt.dia application/x-dia-diagram
expect DIA_Wirt.d text/x-daedalus
expect Wirtin_Hedda.d text/x-daedalus
for script in "$data"/mime/daedalus/*.d; do expect "$(basename "$script")" text/x-daedalus; done
for source in "$data"/mime/dsrc/*.d; do expect "$(basename "$source")" text/x-dsrc; done
[ "$failures" -eq 0 ] || fail "$failures Dateien falsch erkannt"
