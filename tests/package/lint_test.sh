#!/usr/bin/env bash
# Looks at the .deb that `cpack -G DEB` made in the build folder as Debian's tools do: lintian, and
# desktop-file-validate and appstreamcli on the files it installs. Any error or warning fails;
# lintian's informational tags are printed and allowed. Builds nothing itself.
# Usage: lint_test.sh BUILD_DIR BUILT_CONVERTER
# Exit 77 (a skip for ctest) when a tool is missing or no package, or only an outdated one, is there.
set -euo pipefail
build=$1
built=$2

. "$(dirname "$0")/lib.sh"

for tool in dpkg lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool fehlt"
done
shopt -s nullglob
packages=("$build"/plauderwerk_*.deb)
[ ${#packages[@]} -eq 1 ] || skip "kein (eindeutiges) Paket in $build; erst 'cpack -G DEB' dort ausführen"
deb=${packages[0]}
[ "$deb" -nt "$built" ] || skip "$deb ist älter als der Build; erst 'cpack -G DEB' erneut ausführen"

# Informational tags stay visible in the output but do not fail (lintian's own --fail-on).
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" ||
  fail "lintian meldet Fehler oder Warnungen"

root=$(mktemp -d "${TMPDIR:-/tmp}/pw-lint-XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

desktop=$root/usr/share/applications/plauderwerk.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
# desktop-file-validate exits 0 on hints and warnings; only silence counts as clean.
[ -z "$out" ] || fail "desktop-file-validate: $out"

# No network here: the screenshot and homepage addresses are not fetched.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli validate-tree meldet Probleme"
echo "Paket $(basename "$deb"): lintian, desktop-file-validate und appstreamcli ohne Fehler und Warnungen"
