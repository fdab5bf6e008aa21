#!/bin/sh
# Times the HTML clean-up pipeline on a generated 10 MB OML text against perl -0777 -pe running
# the same substitutions, and checks that both give the same bytes.
#
# usage: sh bench/rewrite_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the generated text.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$BUILD_DIR/bench/folian_rewrite_bench"
RUNS=${RUNS:-5}
SIZE_MB=${SIZE_MB:-10}

if [ ! -x "$TOOL" ]; then
    echo "rewrite_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
"$TOOL" generate "$WORK/in.oml" "$SIZE_MB"
"$TOOL" perl "$WORK/subs.pl"
SUBS=$(cat "$WORK/subs.pl")

now() { date +%s%N; }

# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/ours"
: > "$WORK/inner"
: > "$WORK/perl"
i=0
while [ "$i" -lt "$RUNS" ]; do
    start=$(now)
    "$TOOL" run "$WORK/in.oml" "$WORK/out.oml" >> "$WORK/inner"
    echo $(( $(now) - start )) >> "$WORK/ours"
    start=$(now)
    perl -0777 -pe "$SUBS" "$WORK/in.oml" > "$WORK/perl.oml"
    echo $(( $(now) - start )) >> "$WORK/perl"
    i=$((i + 1))
done

ours=$(median < "$WORK/ours")
inner=$(median < "$WORK/inner")
perl=$(median < "$WORK/perl")
awk -v o="$ours" -v p="$perl" -v n="$inner" -v size="$(wc -c < "$WORK/in.oml")" 'BEGIN {
    printf "input:             %d bytes\n", size
    printf "pipeline process:  %.3f s (pipeline alone %.3f s)\n", o / 1e9, n
    printf "perl -0777 -pe:    %.3f s\n", p / 1e9
    printf "ratio:             %.2f (target at most 3)\n", o / p
}'
if cmp -s "$WORK/out.oml" "$WORK/perl.oml"; then
    echo "outputs:           identical"
else
    echo "outputs:           differ (see REWRITE.md on where perl's ^ differs)"
fi
