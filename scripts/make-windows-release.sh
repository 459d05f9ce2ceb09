#!/usr/bin/env bash
# Makes the two downloads for Windows users, in build-windows-release/ (or the folder given):
#   Plauderwerk-1.3-win64.zip          the portable folder: programs, DLLs, translations, examples
#   Plauderwerk-1.3-win64-setup.exe    the installer (Program Files, start menu, .dia files)
# Qt for Windows comes from scripts/build-windows-qt.sh: made once (about half an hour), then cached;
# Graphviz for the map from scripts/build-windows-graphviz.sh the same way (about three minutes).
#
#   scripts/make-windows-release.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-windows-release}

"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix cmake ninja-build nsis
qt=$("$here/scripts/build-windows-qt.sh" | tail -n 1)
graphviz=$("$here/scripts/build-windows-graphviz.sh" | tail -n 1)
"$qt/bin/qt-cmake" -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_BUILD_TESTS=OFF \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DPW_GRAPHVIZ_STATIC_PREFIX="$graphviz" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack >/dev/null)
ls -l "$build"/Plauderwerk-*-win64.zip "$build"/Plauderwerk-*-win64-setup.exe
