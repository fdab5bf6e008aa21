#!/bin/sh
# Times two builds of folian-book side by side on the same inputs: make of a generated book,
# convert of a generated RTF and HTML document, and dump of the made book. Runs alternate
# between the two builds so that both see the same machine load; medians are compared.
#
# usage: sh bench/compare_builds.sh OLD_BUILD_DIR NEW_BUILD_DIR
# environment: RUNS (default 7) runs of each command per build; SIZE_MB (default 10) size of
#              each generated input.
# The inputs are generated with NEW_BUILD_DIR's bench drivers and the book script of
# compile_bench.sh, so both builds read the very same bytes.
set -eu
cd "$(dirname "$0")/.."
OLD=${1:?usage: compare_builds.sh OLD_BUILD_DIR NEW_BUILD_DIR}
NEW=${2:?usage: compare_builds.sh OLD_BUILD_DIR NEW_BUILD_DIR}
RUNS=${RUNS:-7}
SIZE_MB=${SIZE_MB:-10}
for dir in "$OLD" "$NEW"; do
    if [ ! -x "$dir/cli/folian-book" ]; then
        echo "compare_builds: $dir/cli/folian-book not found" >&2
        exit 1
    fi
done
if [ ! -x "$NEW/bench/folian_rtf_bench" ] || [ ! -x "$NEW/bench/folian_html_bench" ]; then
    echo "compare_builds: $NEW/bench has no RTF or HTML bench driver; build it first" >&2
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT INT TERM
"$NEW/bench/folian_rtf_bench" generate "$WORK/in.rtf" "$SIZE_MB" > /dev/null
"$NEW/bench/folian_html_bench" generate "$WORK/in.html" "$SIZE_MB" > /dev/null
SIZE_MB=$SIZE_MB sh bench/book_text.sh > "$WORK/book.oml"

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One timed run of a command, appended in nanoseconds to the file named first.
timed() {
    out=$1
    shift
    start=$(now)
    "$@" > /dev/null 2>&1 || { echo "compare_builds: command failed: $*" >&2; exit 1; }
    echo $(( $(now) - start )) >> "$out"
}

# Each build makes the book once first, so that dump has a book to read.
for side in old new; do
    if [ "$side" = old ]; then tool="$OLD/cli/folian-book"; else tool="$NEW/cli/folian-book"; fi
    "$tool" make "$WORK/book.oml" -o "$WORK/$side.hdb" > /dev/null 2>&1
done
# Books made in different seconds differ in the header's creation and modification times
# (bytes 36 to 43); every other byte must be the same.
same_book() {
    [ "$(wc -c < "$1")" = "$(wc -c < "$2")" ] &&
        cmp -l "$1" "$2" | awk '$1 < 37 || $1 > 44 { bad = 1 } END { exit bad }'
}
if ! same_book "$WORK/old.hdb" "$WORK/new.hdb"; then
    echo "compare_builds: the two builds make different books" >&2
    exit 1
fi

i=0
while [ "$i" -lt "$RUNS" ]; do
    for side in old new; do
        if [ "$side" = old ]; then tool="$OLD/cli/folian-book"; else tool="$NEW/cli/folian-book"; fi
        timed "$WORK/make.$side" "$tool" make "$WORK/book.oml" -o "$WORK/$side.hdb"
        timed "$WORK/rtf.$side" "$tool" convert "$WORK/in.rtf" -o "$WORK/rtf-$side.oml"
        timed "$WORK/html.$side" "$tool" convert "$WORK/in.html" -o "$WORK/html-$side.oml"
        timed "$WORK/dump.$side" "$tool" dump "$WORK/$side.hdb" --text --pages small
    done
    i=$((i + 1))
done
for kind in rtf html; do
    if ! cmp -s "$WORK/$kind-old.oml" "$WORK/$kind-new.oml"; then
        echo "compare_builds: the two builds convert $kind differently" >&2
        exit 1
    fi
done

echo "inputs: book $(wc -c < "$WORK/book.oml") bytes, RTF $(wc -c < "$WORK/in.rtf") bytes," \
     "HTML $(wc -c < "$WORK/in.html") bytes; median of $RUNS runs each; outputs identical"
printf '%-14s %10s %10s %8s\n' operation "old (s)" "new (s)" new/old
for op in make rtf html dump; do
    old=$(median < "$WORK/$op.old")
    new=$(median < "$WORK/$op.new")
    case $op in
        make) name="make" ;; rtf) name="convert RTF" ;; html) name="convert HTML" ;; dump) name="dump --text" ;;
    esac
    awk -v n="$name" -v o="$old" -v w="$new" \
        'BEGIN { printf "%-14s %10.3f %10.3f %8.3f\n", n, o / 1e9, w / 1e9, w / o }'
done
