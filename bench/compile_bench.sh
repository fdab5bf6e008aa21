#!/bin/sh
# Times folian-book make on a generated 10 MB prose book against gzip -6 on the same file, its
# peak memory, and the cost of the same book written in UTF-8 instead of the device set.
#
# usage: sh bench/compile_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, medians compared;
#              SIZE_MB (default 10) size of the generated book;
#              THREADS passes --threads to make (default: make's own choice).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/cli/folian-book"
RUNS=${RUNS:-5}
SIZE_MB=${SIZE_MB:-10}
THREADS=${THREADS:-}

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
# The same prose twice: in the device set (Windows-1252) and in UTF-8 with its curly quotes,
# accents and a few characters the device set lacks.
python3 bench/prose_book.py --size-mb "$SIZE_MB" --encoding device > "$WORK/device.oml"
python3 bench/prose_book.py --size-mb "$SIZE_MB" --encoding utf-8 > "$WORK/utf8.oml"
INPUT_BYTES=$(wc -c < "$WORK/device.oml")
UTF8_BYTES=$(wc -c < "$WORK/utf8.oml")
set -- make
[ -n "$THREADS" ] && set -- make --threads "$THREADS"
MAKE_ARGS="$*"

make_book() { "$TOOL" $MAKE_ARGS "$WORK/$1.oml" -o "$WORK/$1.hdb"; }

# Both books are made, and are the same book (but for the header's two times, bytes 37 to 44).
for kind in device utf8; do
    make_book "$kind" > "$WORK/$kind.log" 2>&1 || {
        echo "compile_bench: folian-book make of the $kind book failed:" >&2
        tail -5 "$WORK/$kind.log" >&2
        exit 1
    }
    "$TOOL" dump "$WORK/$kind.hdb" > /dev/null
done
if [ "$(wc -c < "$WORK/device.hdb")" != "$(wc -c < "$WORK/utf8.hdb")" ] ||
    ! cmp -l "$WORK/device.hdb" "$WORK/utf8.hdb" | awk '$1 < 37 || $1 > 44 { bad = 1 } END { exit bad }'; then
    echo "compile_bench: the UTF-8 and the device-set book differ" >&2
    exit 1
fi

# One run: wall-clock microseconds (from the nanosecond clock), user + system CPU seconds and
# peak resident kilobytes (from GNU time), appended as one line to the file named first.
measure() {
    out=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -f "%U %S %M" -o "$WORK/time" "$@" > /dev/null 2>&1 ||
        { echo "compile_bench: command failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(cat "$WORK/time")" >> "$out"
}

# The three commands take turns, so that all see the same load on a shared machine.
i=0
while [ "$i" -lt "$RUNS" ]; do
    measure "$WORK/gzip.runs" sh -c "gzip -6 -c '$WORK/device.oml' > '$WORK/device.oml.gz'"
    measure "$WORK/device.runs" "$TOOL" $MAKE_ARGS "$WORK/device.oml" -o "$WORK/device.hdb"
    measure "$WORK/utf8.runs" "$TOOL" $MAKE_ARGS "$WORK/utf8.oml" -o "$WORK/utf8.hdb"
    i=$((i + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
wall() { awk '{ print $1 }' "$WORK/$1.runs" | median; }
cpu() { awk '{ print ($2 + $3) * 1e6 }' "$WORK/$1.runs" | median; }
peak() { awk '$4 > m { m = $4 } END { print m }' "$WORK/$1.runs"; }

awk -v input="$INPUT_BYTES" -v utf8in="$UTF8_BYTES" -v runs="$RUNS" -v args="$MAKE_ARGS" \
    -v hdb="$(wc -c < "$WORK/device.hdb")" -v gzb="$(wc -c < "$WORK/device.oml.gz")" \
    -v gz="$(wall gzip)" -v mk="$(wall device)" -v u8="$(wall utf8)" \
    -v gzc="$(cpu gzip)" -v mkc="$(cpu device)" -v u8c="$(cpu utf8)" \
    -v peak="$(peak device)" -v peak8="$(peak utf8)" -v cores="$(nproc)" '
BEGIN {
    limit = (3 * input + 20 * 1048576) / 1024
    printf "machine              %d processors; medians of %d runs, commands taking turns\n", cores, runs
    printf "input                %.1f MB device set (%d bytes), %.1f MB UTF-8\n", input / 1048576, input, utf8in / 1048576
    printf "%-20s %10s %10s\n", "", "wall (s)", "CPU (s)"
    printf "%-20s %10.3f %10.3f   %d bytes\n", "gzip -6", gz / 1e6, gzc / 1e6, gzb
    printf "%-20s %10.3f %10.3f   book %d bytes\n", "folian-book " args, mk / 1e6, mkc / 1e6, hdb
    printf "%-20s %10.3f %10.3f\n", "the same in UTF-8", u8 / 1e6, u8c / 1e6
    printf "make / gzip -6       %.2f wall, %.2f CPU (target: at most 0.80 wall): %s\n",
           mk / gz, mkc / gzc, mk / gz <= 0.8 ? "met" : "NOT MET"
    printf "UTF-8 / device set   %.2f wall, %.2f CPU (target: at most 1.10 wall): %s\n",
           u8 / mk, u8c / mkc, u8 / mk <= 1.1 ? "met" : "NOT MET"
    printf "peak memory          %.1f MB, UTF-8 %.1f MB (target: at most %.1f MB = 3 x input + 20 MB): %s\n",
           peak / 1024, peak8 / 1024, limit / 1024, (peak <= limit && peak8 <= limit) ? "met" : "NOT MET"
}'
