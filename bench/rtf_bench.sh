#!/bin/sh
# Times the RTF importer on a generated 10 MB RTF document against `unrtf --text` on the same
# file, side by side.
#
# usage: sh bench/rtf_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the generated document.
# needs: unrtf (Debian package "unrtf": apt-get install unrtf); it is not part of
#        scripts/install-deps.sh because only this benchmark uses it.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$(pwd)/$BUILD_DIR/bench/folian_rtf_bench"
RUNS=${RUNS:-5}
SIZE_MB=${SIZE_MB:-10}

if [ ! -x "$TOOL" ]; then
    echo "rtf_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
if ! command -v unrtf > /dev/null 2>&1; then
    echo "rtf_bench: unrtf not found; install it with: apt-get install unrtf" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
"$TOOL" generate "$WORK/in.rtf" "$SIZE_MB"
# unrtf writes the document's pictures into the current folder.
mkdir "$WORK/unrtf"
cd "$WORK/unrtf"

now() { date +%s%N; }

# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/ours"
: > "$WORK/inner"
: > "$WORK/unrtf.times"
i=0
while [ "$i" -lt "$RUNS" ]; do
    start=$(now)
    "$TOOL" import "$WORK/in.rtf" "$WORK/out.oml" >> "$WORK/inner"
    echo $(( $(now) - start )) >> "$WORK/ours"
    start=$(now)
    unrtf --text "$WORK/in.rtf" > "$WORK/unrtf.txt"
    echo $(( $(now) - start )) >> "$WORK/unrtf.times"
    i=$((i + 1))
done

ours=$(median < "$WORK/ours")
inner=$(median < "$WORK/inner")
theirs=$(median < "$WORK/unrtf.times")
awk -v o="$ours" -v u="$theirs" -v n="$inner" -v size="$(wc -c < "$WORK/in.rtf")" \
    -v out="$(wc -c < "$WORK/out.oml")" -v txt="$(wc -c < "$WORK/unrtf.txt")" 'BEGIN {
    printf "input:            %d bytes of RTF\n", size
    printf "import process:   %.3f s (import alone %.3f s), %d bytes of OML\n", o / 1e9, n, out
    printf "unrtf --text:     %.3f s, %d bytes of text\n", u / 1e9, txt
    printf "ratio:            %.2f (target: at most 0.25)\n", o / u
}'
