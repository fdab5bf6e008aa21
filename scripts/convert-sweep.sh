#!/bin/sh
# Converts every document of a kind found under a folder (default: the HTML manuals under
# /usr/share/doc) and makes a book of each result, then counts how they came out. A make error
# after a clean convert is a fault of the conversion; those files are listed at the end.
#
#   sh scripts/convert-sweep.sh [FOLDER] [PATTERN]      e.g. sh scripts/convert-sweep.sh /usr/share/doc '*.rtf'
set -u
cd "$(dirname "$0")/.."
TOOL=${FOLIAN_BOOK:-${FOLIAN_BUILD_DIR:-build}/cli/folian-book}
ROOT=${1:-/usr/share/doc}
PATTERN=${2:-*.htm*}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

total=0; converted=0; refused=0; made=0; failed=""; refusals=""
find "$ROOT" -type f -name "$PATTERN" | sort > "$WORK/list"
while IFS= read -r doc; do
    total=$((total + 1))
    out="$WORK/$total"
    mkdir "$out"
    if ! "$TOOL" convert "$doc" -o "$out/book.oml" > "$out/convert.log" 2>&1; then
        refused=$((refused + 1))
        refusals="$refusals$doc: $(tail -n 1 "$out/convert.log")
"
        continue
    fi
    converted=$((converted + 1))
    if "$TOOL" make "$out/book.oml" -o "$out/book.hdb" > "$out/make.log" 2>&1; then
        made=$((made + 1))
    else
        failed="$failed$doc
"
    fi
    rm -rf "$out"
done < "$WORK/list"

echo "$total files: $converted converted ($refused refused by convert), $made made into books"
[ -z "$refusals" ] || printf 'refused by convert:\n%s' "$refusals"
if [ -n "$failed" ]; then
    echo "converted but not made:"
    printf '%s' "$failed"
    exit 1
fi
