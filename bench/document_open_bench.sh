#!/bin/sh
# Opens a generated OML book (default 100 MB) in the editor's document on the headless backend
# with the real clock, as the editor does: the conversion and the first read slice at once, then
# idle steps until the whole file is read.
#
# usage: sh bench/document_open_bench.sh [BUILD_DIR] [MEGABYTES]
# Reports: the time until Open returns with the first slice (target: the conversion plus about
# 1 s), the number and longest of the idle steps (target: about 0.4 s each, so the window
# answers between them), the whole read, and the peak memory.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$(pwd)/$BUILD_DIR/bench/folian_document_open_bench"
if [ ! -x "$TOOL" ]; then
    echo "document_open_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
"$TOOL" "${2:-100}" "${TMPDIR:-/tmp}/folian-open-bench-$$.oml"
