#!/bin/sh
# Times the HTML importer on a generated 10 MB HTML document against `xmllint --html --noout` on
# the same file, side by side.
#
# usage: sh bench/html_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, the median is used;
#              SIZE_MB (default 10) size of the generated document.
# needs: xmllint (Debian package "libxml2-utils": apt-get install libxml2-utils); it is not part
#        of scripts/install-deps.sh because only this benchmark uses it.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$(pwd)/$BUILD_DIR/bench/folian_html_bench"
RUNS=${RUNS:-5}
SIZE_MB=${SIZE_MB:-10}

if [ ! -x "$TOOL" ]; then
    echo "html_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
if ! command -v xmllint > /dev/null 2>&1; then
    echo "html_bench: xmllint not found; install it with: apt-get install libxml2-utils" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
"$TOOL" generate "$WORK/in.html" "$SIZE_MB"
# The document's picture, so that the import reads one image as it would in a real book.
printf '\211PNG\r\n\032\n' > "$WORK/pic.png"

now() { date +%s%N; }

# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/ours"
: > "$WORK/inner"
: > "$WORK/xmllint.times"
i=0
while [ "$i" -lt "$RUNS" ]; do
    start=$(now)
    "$TOOL" import "$WORK/in.html" "$WORK/out.oml" >> "$WORK/inner"
    echo $(( $(now) - start )) >> "$WORK/ours"
    start=$(now)
    xmllint --html --noout "$WORK/in.html" 2> /dev/null || true
    echo $(( $(now) - start )) >> "$WORK/xmllint.times"
    i=$((i + 1))
done

ours=$(median < "$WORK/ours")
inner=$(median < "$WORK/inner")
theirs=$(median < "$WORK/xmllint.times")
awk -v o="$ours" -v x="$theirs" -v n="$inner" -v size="$(wc -c < "$WORK/in.html")" \
    -v out="$(wc -c < "$WORK/out.oml")" 'BEGIN {
    printf "input:                 %d bytes of HTML\n", size
    printf "import process:        %.3f s (import alone %.3f s), %d bytes of OML\n", o / 1e9, n, out
    printf "xmllint --html --noout: %.3f s\n", x / 1e9
    printf "ratio:                 %.2f (target: at most 3)\n", o / x
}'
