#!/bin/sh
# Builds a rich-text document from a generated book of SIZE_MB (default 10) in the device set,
# the way the markup reader will (text appended in the typing style, attributes toggled at the
# caret, anchors as objects), and reports the build time and the memory the open document
# holds against the file size (target: at most 8 times).
#
# usage: sh bench/richtext_model_bench.sh [BUILD_DIR]     (default: build)
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/bench/folian_richtext_bench"
SIZE_MB=${SIZE_MB:-10}

if [ ! -x "$TOOL" ]; then
    echo "richtext_model_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
python3 bench/prose_book.py --size-mb "$SIZE_MB" --encoding device > "$WORK/book.oml"
"$TOOL" "$WORK/book.oml"
