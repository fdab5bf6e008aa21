#!/bin/sh
# Builds Folian and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
BUILD_DIR=${FOLIAN_BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
