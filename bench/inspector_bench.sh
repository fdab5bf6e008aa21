#!/bin/sh
# The object inspector on a document of COUNT objects (default 100,000): how long each step a
# user takes with it lasts, and how many rows a paint of its list makes text for (the rows
# shown, not the rows listed).
#
# usage: sh bench/inspector_bench.sh [BUILD_DIR]     (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/bench/folian_inspector_bench"
if [ ! -x "$TOOL" ]; then
    echo "inspector_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
"$TOOL" "${COUNT:-100000}"
