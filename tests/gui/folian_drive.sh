#!/bin/sh
# Drives the editor on the display it is given: opens a copy of the sample book, types a
# sentence at its start, makes it bold with Ctrl+B, saves with Ctrl+S, makes the book with
# Ctrl+M and its file dialog, checks with folian-book that the book holds the bold sentence,
# and quits with Ctrl+Q. Screenshots of the window after each step stay in the output folder.
# Usage: folian_drive.sh FOLIAN SCREENSHOT-TOOL SOURCE-FOLDER OUTPUT-FOLDER FOLIAN-BOOK
folian=$1
shot=$2
src=$3
out=$4
book_tool=$5
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/book"
cp "$src/examples/sample.oml" "$out/book/"
cp -r "$src/examples/sample_img" "$out/book/"
log="$out/folian.log"
err="$out/folian.err"
XDG_CONFIG_HOME="$out/config" "$folian" "$out/book/sample.oml" >"$log" 2>"$err" &
pid=$!
what=editor
. "$here/drive_lib.sh"

# Waits (up to 20 s) for a window whose title matches; prints its id.
find_window() {
  n=0
  while :; do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return; }
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no window named $1"
    kill -0 "$pid" 2>/dev/null || fail "the editor stopped before showing $1"
    sleep 0.1
  done
}

# A screenshot of the window, and the dark pixels of its document column (below the bars).
screenshot() {
  "$shot" "$out/$1.png" "$wid" || fail "no screenshot $1"
  python3 "$here/png_check.py" "$out/$1.png" >/dev/null || fail "the screenshot $1 is blank"
  python3 "$here/png_ink.py" "$out/$1.png" 30 70 320 400
}

wid=$(find_window 'sample.oml')
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
opened=$(screenshot 1-opened)

# Type at the start of the book, then select the sentence and make it bold.
xdotool mousemove --window "$wid" 150 200 click 1
xdotool key --delay 50 ctrl+Home
xdotool type --delay 40 'Bold new words. '
sleep 1
typed=$(screenshot 2-typed)
[ "$typed" -gt "$opened" ] || fail "the typed sentence does not show ($opened, then $typed dark pixels)"
xdotool key --delay 50 shift+Home
xdotool key --delay 50 ctrl+b
sleep 1
bold=$(screenshot 3-bold)
[ "$bold" -gt "$typed" ] || fail "the sentence did not turn bold ($typed, then $bold dark pixels)"

# Save: the file on disk now holds the sentence, in bold.
xdotool key --delay 50 ctrl+s
n=0
until grep -q 'Bold new words' "$out/book/sample.oml"; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "Ctrl+S did not save the sentence"
  sleep 0.1
done
grep -q '\\BBold new words' "$out/book/sample.oml" || fail "the saved sentence is not bold"
screenshot 4-saved >/dev/null

# Make Book: the file dialog proposes sample.hdb beside the book; Return accepts it.
xdotool key --delay 50 ctrl+m
n=0
until dialog=$(xdotool search --onlyvisible --name 'Save Book As|Make Book' 2>/dev/null | head -n 1) && [ -n "$dialog" ]; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "Ctrl+M showed no dialog for the book file"
  sleep 0.1
done
"$shot" "$out/5-make-dialog.png" || fail "no screenshot of the dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key --delay 50 Return
n=0
until [ -s "$out/book/sample.hdb" ]; do
  n=$((n + 1))
  [ $n -gt 300 ] && fail "Make Book wrote no book"
  sleep 0.1
done
sleep 1
"$shot" "$out/6-made.png" || fail "no screenshot after Make Book"
"$book_tool" dump "$out/book/sample.hdb" --text >"$out/dump.txt" 2>&1 || fail "folian-book cannot read the book"
grep -q '\\BBold new words' "$out/dump.txt" || fail "the book does not hold the bold sentence"
grep -q . "$err" && { echo "--- editor errors:"; cat "$err"; }

# The log window came up with the compile's report; Quit is the document window's.
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" 150 200 click 1
xdotool key --delay 50 ctrl+q
n=0
while kill -0 "$pid" 2>/dev/null; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "the editor did not quit"
  sleep 0.1
done
wait "$pid" || fail "the editor exited with an error"
echo "ok: opened $opened, typed $typed, bold $bold dark pixels"
