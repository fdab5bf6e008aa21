#!/bin/sh
# The object inspector on the display: the inspector demo opens a book holding every kind of
# object, chooses each kind in the "Show:" pop-up with its first object selected, and saves a
# screenshot each time. Checks the lines it lists and that every screenshot shows a window.
# Exit 77 (skipped) with a message when xvfb-run or python3 is missing.
# Usage: inspector_demo_test.sh DEMO OUTPUT-FOLDER
for tool in xvfb-run python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
demo=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
rm -f "$out"/inspector-*.png
book="$out/book.oml"
printf '%s\r\n' \
  '\Q="intro"Start of the story. \q="#intro"Back to the start\q and \q="#missing"a lost link\q.' \
  '\vRemember to check this paragraph again\v\m="pic.png"\w="50%"\T="25%"\d' \
  '\X0Part one\X0' '\X1The first heading\X1' \
  '\C3="A deep entry"\Fn="n1"note\Fn and \Sd="s1"an aside\Sd\Q="alone"' > "$book"
log="$out/demo.log"
XDG_CONFIG_HOME="$out/config" timeout 100 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$demo" "$book" "$out" > "$log" 2> "$out/demo.err"
code=$?
fail() {
  echo "FAILED: $1"
  echo "--- demo log:"; cat "$log"
  echo "--- demo errors:"; cat "$out/demo.err"
  exit 1
}
[ $code -eq 0 ] || fail "the demo ended with $code"
grep -q '^done$' "$log" || fail "the demo did not go through every filter"
# The "All Objects" list, in document order, with the marks of the lost link and lone anchor.
sed -n '/^shot 0 /,/^shot 1 /p' "$log" | grep '^row ' > "$out/all.txt"
cat > "$out/all.expected" <<'LINES'
row Anchor: "intro"
row Link: "Back to the start" (Linked to "intro")
row Link: "a lost link" (No Anchor)
row Comment: "Remember to check thi..."
row Image: "pic.png" (Could not locate image)
row Horizontal Rule: 50%
row Tab: 25%
row Book Plate
row Chapter: "Part one"
row Heading 1: "The first heading"
row Heading 3: "A deep entry" (Singleton)
row Footnote: "note"
row Sidebar: "an aside"
row Anchor: "alone" (Not linked)
LINES
diff "$out/all.expected" "$out/all.txt" || fail "the list of all objects"
for kind in "1 rows 2" "2 rows 2" "3 rows 3" "4 rows 1" "5 rows 1" "6 rows 1" "7 rows 1" \
            "8 rows 1" "9 rows 2"; do
  grep -q "^shot $kind " "$log" || fail "filter $kind"
done
grep -q '^header Editing Tab Stop$' "$log" || fail "the tab's panel"
for n in 0 1 2 3 4 5 6 7 8 9; do
  python3 "$here/png_check.py" "$out/inspector-$n.png" >/dev/null || fail "screenshot $n is blank"
done
echo "inspector demo: 10 filters listed and shown; screenshots in $out"
