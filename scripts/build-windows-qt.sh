#!/usr/bin/env bash
# Makes Qt for 64-bit Windows (Core, Gui, Widgets, PrintSupport, the Windows platform plugin) and
# QScintilla once, from Debian's own source packages, with Debian's MinGW-w64 cross compiler.
# The result goes into a cache folder outside the checkout, keyed by the versions, so that later
# runs take seconds. Nothing is downloaded but Debian's source packages.
#
#   scripts/build-windows-qt.sh           # prints the Qt prefix on its last line
#   scripts/build-windows-qt.sh --cached  # prints it only when the cache is complete, else fails
#                                         # at once (exit 1) without building anything
#
# PW_WINDOWS_QT_CACHE overrides the cache folder (default ~/.cache/plauderwerk).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cached_only=false
[ "${1:-}" = --cached ] && cached_only=true

$cached_only || "$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools qt6-l10n-tools \
  cmake ninja-build dpkg-dev qt6-translations-l10n libqscintilla2-qt6-l10n

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || exit 1
qsci_version=$(dpkg-query -W -f='${Version}' libqscintilla2-qt6-l10n 2>/dev/null) || exit 1
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null) || exit 1
key=$(printf '%s' "qt6-base=$qt_version qscintilla2=$qsci_version mingw=$gcc_version recipe=1" | sha256sum | cut -c1-12)
cache=${PW_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plauderwerk}
prefix="$cache/qt6-win64-${qt_version%%+*}-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
$cached_only && exit 1

# One build at a time: a second run waits for the first instead of clearing its work folder.
mkdir -p "$cache"
exec 9>"$cache/.build-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"

# Qt itself is the long part: when only a later step failed, the next run starts after it.
build_qtbase() {
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Qt for Windows into $prefix (once; about half an hour on two cores)" >&2

# The sources through a private apt configuration with a deb-src entry of the running release, so
# that the system's own apt configuration stays as it is.
. /etc/os-release
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "No Debian mirror found in the apt configuration" >&2; exit 1; }
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME main" > src.list
mkdir -p lists/partial
apt_opts=(-o Dir::Etc::SourceList="$work/src.list" -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$work/lists"
          -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" -qq update
apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$qt_version" "qscintilla2=$qsci_version"
dpkg-source -x qt6-base_*.dsc qtbase >/dev/null
dpkg-source -x qscintilla2_*.dsc qscintilla >/dev/null

# A toolchain of its own: the project's links its programs statically, Qt's DLLs must not be.
toolchain="$work/mingw.cmake"
cat >"$toolchain" <<'CMAKE'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
CMAKE
mkdir -p qtbase-build
(
  cd qtbase-build
  ../qtbase/configure -prefix "$prefix" -release -shared \
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
    -nomake examples -nomake tests -no-opengl -no-feature-vulkan -no-feature-direct2d1_1 \
    -no-feature-network -no-feature-sql -no-feature-dbus -no-feature-testlib \
    -no-feature-concurrent -no-feature-xml -no-feature-tabletevent -no-feature-androiddeployqt \
    -no-pkg-config -no-zstd -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
    -qt-doubleconversion \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 \
    || { tail -n 40 configure.log >&2; exit 1; }
  ninja -j"$(nproc)" >build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
  cmake --install . --strip >install.log 2>&1
)
touch "$prefix/.qtbase-complete"
}
if [ -f "$prefix/.qtbase-complete" ] && [ -d "$work/qscintilla" ]; then
  echo "Qt for Windows is in $prefix; adding QScintilla" >&2
else
  build_qtbase
fi
cd "$work"

# QScintilla through its own qmake project, installed into the same prefix.
(
  cd qscintilla/src
  "$prefix/bin/qmake" CONFIG+=release CONFIG-=debug_and_release CONFIG-=debug qscintilla.pro >qmake.log 2>&1
  make -j"$(nproc)" >build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
  # The library and its headers; not its qmake feature file, which would go into the host's Qt.
  make install_target install_header >install.log 2>&1
)
x86_64-w64-mingw32-strip --strip-unneeded "$prefix"/lib/qscintilla2_qt6.dll 2>/dev/null || true

# The German translations: Qt's from Debian's package (a .qm is the same on every platform),
# QScintilla's made from its source.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_de.qm /usr/share/qt6/translations/qt_de.qm "$prefix/translations/" 2>/dev/null || true
/usr/lib/qt6/bin/lrelease -silent qscintilla/src/qscintilla_de.ts -qm "$prefix/translations/qscintilla_de.qm"

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
