#!/bin/sh
# Times reading a generated OML book into the editor's document and writing it back, at 1 MB
# and 10 MB, against `folian-book make` on the same 10 MB file, side by side.
#
# usage: sh bench/markup_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 3) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the large book; the small one is a tenth of it.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
BENCH="$(pwd)/$BUILD_DIR/bench/folian_markup_bench"
BOOK="$(pwd)/$BUILD_DIR/cli/folian-book"
RUNS=${RUNS:-3}
SIZE_MB=${SIZE_MB:-10}

for tool in "$BENCH" "$BOOK"; do
    if [ ! -x "$tool" ]; then
        echo "markup_bench: $tool not found; build first (sh scripts/build.sh)" >&2
        exit 1
    fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
python3 bench/prose_book.py --size-mb "$SIZE_MB" --encoding device > "$WORK/large.oml"
small_mb=$(awk -v m="$SIZE_MB" 'BEGIN { printf "%g", m / 10 }')
python3 bench/prose_book.py --size-mb "$small_mb" --encoding device > "$WORK/small.oml"

now() { date +%s%N; }
# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/small.read"
: > "$WORK/large.read"
: > "$WORK/large.write"
: > "$WORK/make"
i=0
while [ "$i" -lt "$RUNS" ]; do
    set -- $("$BENCH" "$WORK/small.oml" "$WORK/small-out.oml")
    echo "$1" >> "$WORK/small.read"
    set -- $("$BENCH" "$WORK/large.oml" "$WORK/large-out.oml")
    echo "$1" >> "$WORK/large.read"
    echo "$2" >> "$WORK/large.write"
    start=$(now)
    "$BOOK" make "$WORK/large.oml" -o "$WORK/large.hdb" 2> /dev/null
    echo $(( ($(now) - start) / 1000000 )) >> "$WORK/make"
    i=$((i + 1))
done

awk -v sr="$(median < "$WORK/small.read")" -v lr="$(median < "$WORK/large.read")" \
    -v lw="$(median < "$WORK/large.write")" -v mk="$(median < "$WORK/make")" \
    -v ss="$(wc -c < "$WORK/small.oml")" -v ls="$(wc -c < "$WORK/large.oml")" 'BEGIN {
    printf "books:              %d and %d bytes of OML\n", ss, ls
    printf "read small:         %.0f ms\n", sr
    printf "read large:         %.0f ms (large / small %.1f, target: at most 11)\n", lr, lr / sr
    printf "folian-book make:   %.0f ms on the large book\n", mk
    printf "read / make:        %.2f (target: at most 2)\n", lr / mk
    printf "write large:        %.0f ms, write / make %.2f (target: at most 1)\n", lw, lw / mk
}'
