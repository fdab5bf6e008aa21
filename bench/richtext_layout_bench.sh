#!/bin/sh
# Lays out generated rich-text documents of 1 MB and 10 MB with the handheld's small face on the
# headless backend, types into the middle of the larger one, and deletes all of each and undoes it.
#
# usage: sh bench/richtext_layout_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) full layouts of each document, alternating; the median and the
#              least time are shown.
# Reports: the 10 MB / 1 MB time ratio (target at most 11), the code units the typed character
# had measured against a full layout (target at most 1/1000), the time of a typed key through
# the component's handler (model, undo step, layout, invalidation) against a full layout's
# (target at most 1/1000), the 10 MB / 1 MB ratios of Select All + Delete and of its Undo
# (linear: target at most 11), and the peak memory with the
# 10 MB document open (target at most 8 times the file).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$(pwd)/$BUILD_DIR/bench/folian_richtext_layout_bench"
if [ ! -x "$TOOL" ]; then
    echo "richtext_layout_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
"$TOOL" "${RUNS:-5}"
