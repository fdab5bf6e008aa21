#!/bin/sh
# Times the editor's page gutter working out the page numbers of a generated 10 MB book (the
# document's OML written to memory, the compiler's page layout, the mapping back to the
# document), against `folian-book make` on the same file, side by side.
#
# usage: sh bench/gutter_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 3) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the book.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
BENCH="$(pwd)/$BUILD_DIR/bench/folian_gutter_bench"
BOOK="$(pwd)/$BUILD_DIR/cli/folian-book"
RUNS=${RUNS:-3}
SIZE_MB=${SIZE_MB:-10}

for tool in "$BENCH" "$BOOK"; do
    if [ ! -x "$tool" ]; then
        echo "gutter_bench: $tool not found; build first (sh scripts/build.sh)" >&2
        exit 1
    fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
python3 bench/prose_book.py --size-mb "$SIZE_MB" --encoding device > "$WORK/book.oml"

now() { date +%s%N; }
# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/total"
: > "$WORK/first"
: > "$WORK/longest"
: > "$WORK/make"
i=0
while [ "$i" -lt "$RUNS" ]; do
    set -- $("$BENCH" "$WORK/book.oml" small)
    echo "$1" >> "$WORK/total"
    echo "$2" >> "$WORK/first"
    echo "$3" >> "$WORK/longest"
    steps=$4
    pages=$5
    start=$(now)
    "$BOOK" make "$WORK/book.oml" -o "$WORK/book.hdb" 2> /dev/null
    echo $(( ($(now) - start) / 1000000 )) >> "$WORK/make"
    i=$((i + 1))
done

awk -v tot="$(median < "$WORK/total")" -v first="$(median < "$WORK/first")" \
    -v longest="$(median < "$WORK/longest")" -v mk="$(median < "$WORK/make")" \
    -v steps="$steps" -v pages="$pages" -v size="$(wc -c < "$WORK/book.oml")" 'BEGIN {
    printf "book:                %d bytes of OML, %d small-font pages\n", size, pages
    printf "folian-book make:    %.0f ms (both page tables, records, file)\n", mk
    printf "gutter, whole:       %.0f ms in %d idle steps\n", tot, steps
    printf "gutter / make:       %.2f (target: at most 2)\n", tot / mk
    printf "first step:          %.0f ms (the document written to memory as OML)\n", first
    printf "longest later step:  %.0f ms (layout or mapping of one slice)\n", longest
}'
