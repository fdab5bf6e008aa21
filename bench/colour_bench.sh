#!/bin/sh
# Times turning a generated 2000 x 2000 true-colour PNG into a 256-colour palette PNG (decode,
# reduce, encode) against ImageMagick's `convert -dither FloydSteinberg -colors 256` on the same
# picture, side by side.
#
# usage: sh bench/colour_bench.sh [BUILD_DIR]     (default: build)
# environment: RUNS (default 5) runs of each command, the median is used;
#              SIDE (default 2000) width and height of the generated picture.
# needs: ImageMagick's convert (Debian package "imagemagick": apt-get install imagemagick); it
#        is not part of scripts/install-deps.sh because only this benchmark uses it.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
TOOL="$(pwd)/$BUILD_DIR/bench/folian_colour_bench"
RUNS=${RUNS:-5}
SIDE=${SIDE:-2000}

if [ ! -x "$TOOL" ]; then
    echo "colour_bench: $TOOL not found; build first (sh scripts/build.sh)" >&2
    exit 1
fi
if ! command -v convert > /dev/null 2>&1; then
    echo "colour_bench: convert not found; install it with: apt-get install imagemagick" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
"$TOOL" generate "$WORK/in.png" "$SIDE"

now() { date +%s%N; }

# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$WORK/ours"
: > "$WORK/inner"
: > "$WORK/magick"
i=0
while [ "$i" -lt "$RUNS" ]; do
    start=$(now)
    "$TOOL" convert "$WORK/in.png" "$WORK/ours.png" >> "$WORK/inner"
    echo $(( $(now) - start )) >> "$WORK/ours"
    start=$(now)
    convert "$WORK/in.png" -dither FloydSteinberg -colors 256 "$WORK/magick.png"
    echo $(( $(now) - start )) >> "$WORK/magick"
    i=$((i + 1))
done

ours=$(median < "$WORK/ours")
inner=$(median < "$WORK/inner")
theirs=$(median < "$WORK/magick")
awk -v o="$ours" -v m="$theirs" -v n="$inner" -v side="$SIDE" \
    -v size="$(wc -c < "$WORK/in.png")" \
    -v osize="$(wc -c < "$WORK/ours.png")" -v msize="$(wc -c < "$WORK/magick.png")" \
    -v opsnr="$("$TOOL" psnr "$WORK/in.png" "$WORK/ours.png")" \
    -v mpsnr="$("$TOOL" psnr "$WORK/in.png" "$WORK/magick.png")" 'BEGIN {
    printf "input:            %d x %d true-colour PNG, %d bytes\n", side, side, size
    printf "ours:             %.3f s (reduction alone %.3f s), %d bytes, PSNR %.2f dB\n", o / 1e9, n, osize, opsnr
    printf "convert:          %.3f s, %d bytes, PSNR %.2f dB\n", m / 1e9, msize, mpsnr
    printf "ratio:            %.2f (target: at most 1)\n", o / m
}'
