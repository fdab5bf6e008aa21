#!/bin/sh
# Builds the fuzz targets into build-fuzz and runs each for a fixed budget; fails on any finding
# and shows the end of its log.
# usage: fuzz/run-fuzzers.sh [SECONDS_PER_TARGET] [TARGET...]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
build="$here/build-fuzz"
targets=${*:-"fuzz_compile_oml fuzz_typed_object fuzz_rewrite_rules fuzz_rtf_importer
  fuzz_html_importer fuzz_opf_package fuzz_notes_split fuzz_oml_tokenizer fuzz_colour_reduction
  fuzz_book_reader"}

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DFOLIAN_FUZZ=ON -DFOLIAN_TESTS=OFF \
    >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $targets folian-book

# Copies the given files into the target's working corpus (never over one already there).
seed_files() {
    dir="$build/corpus/$1"
    [ -d "$dir" ] || return 0  # a target not run this time
    shift
    for f in "$@"; do
        [ -f "$f" ] && cp -n "$f" "$dir/" 2>/dev/null || true
    done
}

# Writes one small seed: printf-style text into the target's corpus under the given name.
seed_text() {
    [ -d "$build/corpus/$1" ] || return 0  # a target not run this time
    printf "$3" >"$build/corpus/$1/$2"
}

# Findings of an earlier run are cleared so that what is left afterwards is this run's.
for t in $targets; do
    rm -rf "$build/findings/$t"
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
done

oml_files=$(find "$here/examples" "$here/tests/data" -maxdepth 1 -name '*.oml' 2>/dev/null)
# shellcheck disable=SC2086
seed_files fuzz_compile_oml $oml_files
seed_text fuzz_compile_oml picture '\\c\\m="tiny.png"\\c\n\\x Chapter\\x\nText \\bbold\\b \\iit\\i.\n'
seed_text fuzz_compile_oml notes 'Body \\Fn1\\Fn and \\Sbs\\Sb.\n<footnote id="n1">A note</footnote>\n<sidebar id="s">A side</sidebar>\n'
# shellcheck disable=SC2086
seed_files fuzz_notes_split $oml_files
seed_text fuzz_notes_split notes 'Body.\n<footnote id="a">one</footnote>\n<sidebar id="b">two</sidebar>\n'
# shellcheck disable=SC2086
seed_files fuzz_oml_tokenizer $oml_files
seed_text fuzz_oml_tokenizer tags '\\vTITLE="T"\\v\\X1t\\X1 \\C2="c"\\q="#a"l\\q\\Sd="s"x\\Sd \\My="p.png"\\a065\\U00E9\\'

seed_text fuzz_typed_object empty 'BTyp\0\0\0\0\0\0\0\1ETyp\0\0\0\0\0\0\0\1'

seed_text fuzz_rewrite_rules simple '\\rs=a(b+)c\\rr=x$1y\r\\rs=\\\\\\\\\\rr=\r\0abbbc \\\\ abc'
seed_text fuzz_rewrite_rules html '\0<p>Some <b>bold</b>\n\n\n\ntext \\i\\i here</p>'

# shellcheck disable=SC2046
seed_files fuzz_rtf_importer $(find "$here/tests/data/importers/rtf" -name '*.rtf' -size -64k)
seed_text fuzz_rtf_importer small '{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}{\\info{\\title T}}\\f0\\b bold\\b0 \\par{\\pict\\pngblip 89504e47}\\u233?}'

# shellcheck disable=SC2046
seed_files fuzz_html_importer $(find "$here/tests/data/importers/html" -name '*.htm*' -size -64k)
seed_text fuzz_html_importer small '<html><head><style>p{text-align:center}</style></head><body><ol><li><a href="#x">a</a></li></ol><pre>x</pre></body></html>'

# shellcheck disable=SC2046
seed_files fuzz_opf_package $(find "$here/tests/data/importers/html" -name '*.opf' -size -64k)
seed_text fuzz_opf_package small '<package xmlns="http://www.idpf.org/2007/opf"><metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>T</dc:title></metadata><manifest><item id="a" href="a.html"/><item id="b" href="sub/b.html"/><item id="c" href="out"/><item id="d" href="../secret.html"/></manifest><spine><itemref idref="a"/><itemref idref="b"/><itemref idref="c"/><itemref idref="d"/></spine></package>'

seed_text fuzz_colour_reduction tiny '\2\2\0\377\0\0\0\377\0\0\0\377\377\377\377'

if [ -d "$here/examples" ] && [ ! -f "$build/corpus/fuzz_book_reader/sample.hdb" ]; then
    "$build/cli/folian-book" make "$here/examples/sample.oml" \
        -o "$build/corpus/fuzz_book_reader/sample.hdb" >/dev/null 2>&1 || true
fi

status=0
for t in $targets; do
    echo "== $t: $seconds s"
    if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
        "$build/corpus/$t" >"$build/findings/$t.log" 2>&1; then
        echo "   FINDING: see $build/findings/$t.log and $build/findings/$t/"
        tail -n 60 "$build/findings/$t.log"
        status=1
    fi
    grep -E '^stat::number_of_executed_units' "$build/findings/$t.log" || true
done
exit $status
