#!/bin/sh
# Times `folian-book convert` of an RTF document with hundreds of small pictures against
# `unrtf --text` on the same file, side by side, and counts the disk syncs of one conversion.
#
# usage: sh bench/convert_pictures_bench.sh [BUILD_DIR [OLD_BUILD_DIR]]   (default: build)
#        With OLD_BUILD_DIR, an older build's convert is timed in the same runs as well.
# environment: RUNS (default 5) runs of each command, alternating, the median is used;
#              PICTURES (default 380) pictures in the generated document (about 2.7 MB).
# needs: python3 (to write the document); unrtf (Debian package "unrtf": apt-get install
#        unrtf), not part of scripts/install-deps.sh because only benchmarks use it; strace,
#        optional, for the sync counts (apt-get install strace).
#
# What it compares: both programs read the same RTF file and write its pictures as files
# (unrtf --text writes them into the current folder, pict001.png and on). convert also reduces
# each picture to a palette PNG and writes the OML file, all through temporary files renamed
# into place, so that a crash leaves each output old or new; unrtf makes no such promise and
# syncs nothing. Every run writes into an emptied folder on the same file system. Target:
# convert at most 0.25 times unrtf's time.
#
# Figures, from `RUNS=3 sh bench/convert_pictures_bench.sh build OLD_BUILD` (Debian 12 VM,
# 2 cores shared with other builds at a load average of 14 to 17, ext4; the generated document:
# 2,751,411 bytes, 380 pictures):
#   before the files of a conversion were written as one batch: convert 7.1 s (8.1 to 8.6 s
#     in single runs), 1143 fsync calls: for each picture and the OML file, its temporary
#     file's sync, the replace's own sync of it, and its folder's sync;
#   after: convert 0.77 s, 2 syncfs and 2 fsync calls, about 0.06 s of waiting for the disk;
#     the rest is 0.17 s of processor time stretched by the busy processors;
#   unrtf --text: 0.35 s (0.1 s of processor time). Ratio 2.19, down from 20.
# A later run at a load average of 7 (RUNS=5): convert 0.33 s (old build 4.35 s), unrtf 0.20 s,
# ratio 1.65 (old 22.0); the syncs as above. Both builds write the same OML and pictures.
# After the pictures were converted on two threads, the colour reduction stopped clearing a
# 1.5 MB tree per picture and searched the palette in red order, the hex picture data was read
# in runs and the RTF parsed where it was read (RUNS=9, load average 3.5, old = the build
# before): convert 0.180 s (old 0.191 s), unrtf 0.113 s, ratio 1.59 (old 1.69); at a load of
# 5, 0.215 s against 0.233 s and 0.126 s. Processor time of one conversion (perf stat -r 10,
# task-clock): 122 to 134 ms, down from 211 to 219 ms; unrtf 101 ms. The same output bytes.
# The wall time is now mostly what is not convert's own work: the two syncfs calls take from 1 to
# 60 ms each on a file system that other processes are writing to (they wait for everyone's
# data; the second, for the picture folder on the same file system, could be left out), and
# starting the program costs 15 ms (23 shared libraries: libxml2 brings ICU, gdk-pixbuf brings
# GIO). Of the processor time that is left, decoding, mapping and encoding the pictures is
# about half, reading the RTF a fifth. The 0.25 target is out of reach while each conversion
# waits for the disk: the syncs alone take longer than a quarter of unrtf's time.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${FOLIAN_BUILD_DIR:-build}}
OLD_BUILD_DIR=${2:-}
TOOL="$(pwd)/$BUILD_DIR/cli/folian-book"
OLD_TOOL=${OLD_BUILD_DIR:+$(cd "$OLD_BUILD_DIR" && pwd)/cli/folian-book}
RUNS=${RUNS:-5}
PICTURES=${PICTURES:-380}

for tool in "$TOOL" ${OLD_TOOL:+"$OLD_TOOL"}; do
    if [ ! -x "$tool" ]; then
        echo "convert_pictures_bench: $tool not found; build first (sh scripts/build.sh)" >&2
        exit 1
    fi
done
if ! command -v unrtf > /dev/null 2>&1; then
    echo "convert_pictures_bench: unrtf not found; install it with: apt-get install unrtf" >&2
    exit 1
fi

# Under the current folder's file system (as a user's documents would be), not a tmpfs.
WORK=$(mktemp -d "$(pwd)/.bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
python3 bench/pictured_rtf.py "$WORK/in.rtf" "$PICTURES"

now() { date +%s%N; }
# Prints the median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Times one convert by TOOL into an emptied folder, appending the nanoseconds to FILE.
time_convert() {
    rm -rf "$WORK/out"
    mkdir "$WORK/out"
    start=$(now)
    "$1" convert "$WORK/in.rtf" -o "$WORK/out/book.oml" 2> "$WORK/convert.log"
    echo $(( $(now) - start )) >> "$2"
}

: > "$WORK/ours"
: > "$WORK/old"
: > "$WORK/unrtf"
i=0
while [ "$i" -lt "$RUNS" ]; do
    time_convert "$TOOL" "$WORK/ours"
    if [ -n "$OLD_TOOL" ]; then time_convert "$OLD_TOOL" "$WORK/old"; fi
    # unrtf writes the pictures into the current folder.
    rm -rf "$WORK/unrtf.out"
    mkdir "$WORK/unrtf.out"
    start=$(now)
    (cd "$WORK/unrtf.out" && unrtf --text "$WORK/in.rtf" > "$WORK/unrtf.txt")
    echo $(( $(now) - start )) >> "$WORK/unrtf"
    i=$((i + 1))
done

# The sync calls of one conversion, by strace's count.
syncs() {
    if ! command -v strace > /dev/null 2>&1; then
        echo "(strace not installed)"
        return
    fi
    rm -rf "$WORK/out"
    mkdir "$WORK/out"
    strace -f -c -o "$WORK/strace" -e trace=fsync,fdatasync,syncfs \
        "$1" convert "$WORK/in.rtf" -o "$WORK/out/book.oml" 2> /dev/null
    # Columns: % time, seconds, usecs/call, calls, [errors,] syscall.
    awk '$NF ~ /^(fsync|fdatasync|syncfs)$/ { printf "%s%d %s", sep, $4, $NF; sep = ", " }
         END { print "" }' "$WORK/strace"
}

ours=$(median < "$WORK/ours")
theirs=$(median < "$WORK/unrtf")
echo "input:              $(wc -c < "$WORK/in.rtf") bytes of RTF, $PICTURES pictures"
echo "pictures written:   $(ls "$WORK/out/book_img" | wc -l) by convert, $(ls "$WORK/unrtf.out" | wc -l) by unrtf"
awk -v o="$ours" -v u="$theirs" 'BEGIN {
    printf "convert:            %.3f s\n", o / 1e9
    printf "unrtf --text:       %.3f s\n", u / 1e9
    printf "ratio:              %.2f (target: at most 0.25)\n", o / u
}'
echo "syncs of convert:   $(syncs "$TOOL")"
if [ -n "$OLD_TOOL" ]; then
    old=$(median < "$WORK/old")
    awk -v o="$old" -v u="$theirs" 'BEGIN {
        printf "old convert:        %.3f s, ratio %.2f\n", o / 1e9, o / u
    }'
    echo "syncs of old:       $(syncs "$OLD_TOOL")"
fi
