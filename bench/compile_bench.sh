#!/bin/sh
# Times folian-book make on a generated 10 MB book against gzip -6 and measures its peak memory.
#
# usage: sh bench/compile_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the generated book.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/cli/folian-book"
RUNS=${RUNS:-5}
SIZE_MB=${SIZE_MB:-10}

if [ ! -x "$TOOL" ]; then
    echo "compile_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
if [ ! -x /usr/bin/time ]; then
    echo "compile_bench: /usr/bin/time is missing (Debian package \"time\")" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
BOOK="$WORK/bench.oml"

SIZE_MB=$SIZE_MB sh bench/book_text.sh > "$BOOK"
INPUT_BYTES=$(wc -c < "$BOOK")

# Wall-clock seconds of one run of a command, from nanosecond clock readings.
seconds() {
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || { echo "compile_bench: command failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

runs() {
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        seconds "$@"
        i=$((i + 1))
    done | median
}

gzip_once() { gzip -6 -c "$BOOK" > "$WORK/bench.oml.gz"; }

# Check once that the book is made, and that the output is a sound book.
"$TOOL" make "$BOOK" -o "$WORK/bench.hdb" > "$WORK/make.log" 2>&1 || {
    echo "compile_bench: folian-book make failed:" >&2
    tail -5 "$WORK/make.log" >&2
    exit 1
}
"$TOOL" dump "$WORK/bench.hdb" > /dev/null

MAKE_US=$(runs "$TOOL" make "$BOOK" -o "$WORK/bench.hdb")
GZIP_US=$(runs gzip_once)
PEAK_KB=$(/usr/bin/time -f "%M" "$TOOL" make "$BOOK" -o "$WORK/bench.hdb" 2>&1 >/dev/null | tail -1)
HDB_BYTES=$(wc -c < "$WORK/bench.hdb")
GZ_BYTES=$(wc -c < "$WORK/bench.oml.gz")

awk -v input="$INPUT_BYTES" -v make="$MAKE_US" -v gz="$GZIP_US" -v peak="$PEAK_KB" \
    -v hdb="$HDB_BYTES" -v gzb="$GZ_BYTES" -v runs="$RUNS" '
BEGIN {
    ratio = make / gz
    limit_kb = (4 * input + 20 * 1024 * 1024) / 1024
    printf "input                %.1f MB (%d bytes)\n", input / 1048576, input
    printf "folian-book make     %.3f s (median of %d), book %d bytes\n", make / 1e6, runs, hdb
    printf "gzip -6              %.3f s (median of %d), %d bytes\n", gz / 1e6, runs, gzb
    printf "time ratio           %.2fx gzip (target at most 1.30x): %s\n", ratio,
           ratio <= 1.3 ? "met" : "NOT MET"
    printf "peak memory          %.1f MB (target under %.1f MB = 4 x input + 20 MB): %s\n",
           peak / 1024, limit_kb / 1024, peak < limit_kb ? "met" : "NOT MET"
}'
