#!/usr/bin/env bash
# Makes Graphviz for 64-bit Windows once, from Debian's own source packages (graphviz, and expat for
# the HTML-like labels), with Debian's MinGW-w64 cross compiler: only what the dialogue map needs
# (cdt, cgraph, pathplan, gvc, the dot layout and the core renderer with SVG), as static libraries.
# Without ltdl the plugins are not loaded from files: the program hands them to gvContextPlugins.
# The result goes into the same cache folder as the Qt for Windows, keyed by the versions, so that
# later runs take no time. Nothing is downloaded but Debian's source packages.
#
#   scripts/build-windows-graphviz.sh           # prints the Graphviz prefix on its last line
#   scripts/build-windows-graphviz.sh --cached  # prints it only when the cache is complete, else
#                                               # fails at once (exit 1) without building anything
#
# PW_WINDOWS_QT_CACHE overrides the cache folder (default ~/.cache/plauderwerk).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cached_only=false
[ "${1:-}" = --cached ] && cached_only=true

# The same Graphviz as the Linux build's (libgraphviz-dev), so that both draw the same maps.
$cached_only || "$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix libgraphviz-dev cmake dpkg-dev \
  bison flex autoconf automake libtool libltdl-dev make

gv_version=$(dpkg-query -W -f='${Version}' libgraphviz-dev 2>/dev/null) || exit 1
gcc_version=$(x86_64-w64-mingw32-gcc-posix -dumpversion 2>/dev/null) || exit 1
. /etc/os-release
# expat comes from the release's main section (its security updates are not kept on the mirror as
# sources); the release's name stands for its version in the key.
key=$(printf '%s' "graphviz=$gv_version expat=$VERSION_CODENAME-main mingw=$gcc_version recipe=1" | sha256sum | cut -c1-12)
cache=${PW_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plauderwerk}
upstream=${gv_version#*:}
prefix="$cache/graphviz-win64-${upstream%%-*}-$key"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
$cached_only && exit 1

work="$cache/work-graphviz-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Graphviz for Windows into $prefix (once; about three minutes on two cores)" >&2

# The sources through a private apt configuration with a deb-src entry of the running release, so
# that the system's own apt configuration stays as it is. apt checks them against the signed index.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "No Debian mirror found in the apt configuration" >&2; exit 1; }
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $VERSION_CODENAME main" > src.list
mkdir -p lists/partial
apt_opts=(-o Dir::Etc::SourceList="$work/src.list" -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$work/lists"
          -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" -qq update
apt-get "${apt_opts[@]}" -qq source --download-only "graphviz=$gv_version" expat
dpkg-source -x graphviz_*.dsc graphviz >/dev/null
dpkg-source -x expat_*.dsc expat >/dev/null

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
CMAKE

# --- expat, static -------------------------------------------------------------------------------
mkdir expat-build
(
  cd expat-build
  cmake ../expat/expat -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_BUILD_PKGCONFIG=OFF >configure.log 2>&1 || { tail -n 40 configure.log >&2; exit 1; }
  # Debian's security patches test "#if XML_DTD == 1"; CMake defines both without a value.
  sed -i 's/^#define XML_DTD *$/#define XML_DTD 1/; s/^#define XML_NS *$/#define XML_NS 1/' expat_config.h
  make -j"$(nproc)" >build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
  make install >install.log 2>&1
)

# --- Graphviz through its autotools, only the libraries and the two plugins ------------------------
# MinGW has no <regex.h>; Graphviz uses it only to read the size of SVG files given as node images
# (which the map has none of), so a stand-in that matches nothing is enough.
mkdir compat
cat >compat/regex.h <<'C'
#ifndef PW_STAND_IN_REGEX_H
#define PW_STAND_IN_REGEX_H
#include <stddef.h>
typedef struct { size_t re_nsub; } regex_t;
typedef long regoff_t;
typedef struct { regoff_t rm_so, rm_eo; } regmatch_t;
#define REG_EXTENDED 1
#define REG_NOSUB 4
#define REG_NOMATCH 1
static inline int regcomp(regex_t *r, const char *p, int f) { (void)r; (void)p; (void)f; return 1; }
static inline int regexec(const regex_t *r, const char *s, size_t n, regmatch_t m[], int f)
{ (void)r; (void)s; (void)n; (void)m; (void)f; return REG_NOMATCH; }
static inline void regfree(regex_t *r) { (void)r; }
#endif
C
(
  cd graphviz
  # The headers import every function from a DLL on Windows unless told they build it; for static
  # libraries they must be plain declarations, as on Linux (the installed headers too).
  grep -rlZ '__declspec(dll' lib plugin/core plugin/dot_layout --include=*.h --include=*.c |
    xargs -0 sed -i 's/__declspec(dllimport)/extern/g; s/__declspec(dllexport)/extern/g'
  ./autogen.sh NOCONFIG >autogen.log 2>&1 || { tail -n 40 autogen.log >&2; exit 1; }
  ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" \
    --disable-shared --enable-static --disable-ltdl --without-x \
    --with-expat --with-expatincludedir="$prefix/include" --with-expatlibdir="$prefix/lib" \
    --disable-swig --disable-sharp --disable-go --disable-guile --disable-io --disable-java --disable-lua \
    --disable-ocaml --disable-perl --disable-php --disable-python --disable-python2 --disable-python3 \
    --disable-r --disable-ruby --disable-tcl \
    --without-devil --without-webp --without-poppler --without-rsvg --without-ghostscript --without-visio \
    --without-pangocairo --without-lasi --without-glitz --without-freetype2 --without-fontconfig --without-gdk \
    --without-gdk-pixbuf --without-gtk --without-gtkgl --without-gtkglext --without-gts --without-ann \
    --without-glade --without-ming --without-qt --without-quartz --without-gdiplus --without-libgd \
    --without-glut --without-smyrna --without-ipsepcola \
    CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
    CPPFLAGS="-I$work/compat -DXML_STATIC" CFLAGS="-O2" PKG_CONFIG_LIBDIR=/nonexistent \
    >configure.log 2>&1 || { tail -n 40 configure.log >&2; exit 1; }
  # Not the top-level make: it would build the commands, the Tcl packages and libltdl too.
  for dir in lib/cdt lib/cgraph lib/pathplan lib/xdot lib/label lib/pack lib/ortho lib/common lib/gvc \
    lib/dotgen plugin/core plugin/dot_layout; do
    make -C "$dir" -j"$(nproc)" >>build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
  done
  for dir in lib/cdt lib/cgraph lib/pathplan lib/xdot lib/common lib/gvc plugin/core plugin/dot_layout; do
    make -C "$dir" install >>install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
  done
)
# The licences of what the program links in go with it.
mkdir -p "$prefix/share/licenses"
cp graphviz/debian/copyright "$prefix/share/licenses/graphviz-copyright.txt"
cp expat/debian/copyright "$prefix/share/licenses/expat-copyright.txt"
# Only the static libraries, the headers and the licences are kept.
rm -rf "$prefix/share/man" "$prefix/share/doc" "$prefix/share/graphviz" "$prefix/lib/pkgconfig" "$prefix/lib/cmake"
find "$prefix/lib" -name '*.la' -delete

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
