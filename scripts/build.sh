#!/bin/sh
# Installs what is missing, then configures and builds Folian into build/ (or $FOLIAN_BUILD_DIR).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD_DIR=${FOLIAN_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOLIAN_WERROR=ON "$@" >&2
fi
cmake --build "$BUILD_DIR" >&2
