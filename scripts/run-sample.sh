#!/bin/sh
# Builds Folian and runs folian-book on the bundled sample book.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
BUILD_DIR=${FOLIAN_BUILD_DIR:-build}
if [ -f examples/sample.oml ] && "$BUILD_DIR/cli/folian-book" make examples/sample.oml -o "$BUILD_DIR/sample.hdb"; then
    "$BUILD_DIR/cli/folian-book" dump "$BUILD_DIR/sample.hdb"
else
    "$BUILD_DIR/cli/folian-book" --help
fi
