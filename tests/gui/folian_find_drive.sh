#!/bin/sh
# Drives find and replace in the editor on the display it is given: opens a small book,
# Ctrl+F, types the search text, Find, Entire Word, types the replacement, Replace All and its
# report, saves, Undo (Ctrl+Z), saves again. Checks the saved files and keeps a screenshot of
# the screen after each step in the output folder.
# Usage: folian_find_drive.sh FOLIAN SCREENSHOT-TOOL OUTPUT-FOLDER
folian=$1
shot=$2
out=$3
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/book"
printf 'The cat sat on the mat.\nA concat of cats: cat!\nThe cat ran.\n' > "$out/book/cats.oml"
log="$out/folian.log"
err="$out/folian.err"
XDG_CONFIG_HOME="$out/config" "$folian" "$out/book/cats.oml" >"$log" 2>"$err" &
pid=$!
what=editor
. "$here/drive_lib.sh"

# Waits (up to 20 s) for a shown window whose title matches; prints its id.
find_window() {
  n=0
  while :; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return; }
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no window named $1"
    kill -0 "$pid" 2>/dev/null || fail "the editor stopped before showing $1"
    sleep 0.1
  done
}

# A screenshot of the whole screen (the document and the find window).
screenshot() {
  sleep 1
  "$shot" "$out/$1.png" || fail "no screenshot $1"
  python3 "$here/png_check.py" "$out/$1.png" >/dev/null || fail "the screenshot $1 is blank"
}

# Waits (up to 20 s) until the saved book holds a line; the file is rewritten by each save.
wait_saved() {
  n=0
  until grep -q -- "$1" "$out/book/cats.oml"; do
    n=$((n + 1))
    [ $n -gt 200 ] && { cat "$out/book/cats.oml"; fail "the saved book has no line: $1"; }
    sleep 0.1
  done
}

# A click at a point of the find window's client area (its layout: the buttons in a column at
# the right, 112 wide; rows at 8, 42 and 76, 26 high).
click_find() {
  xdotool mousemove --window "$fwid" "$1" "$2" click 1
  sleep 0.3
}

wid=$(find_window 'cats.oml')
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
xdotool mousemove --window "$wid" 150 200 click 1
xdotool key --delay 50 ctrl+Home
xdotool key --delay 50 ctrl+f
fwid=$(find_window '^Find$')
xdotool windowfocus --sync "$fwid" 2>/dev/null
sleep 0.5
# The search field has the focus with its text selected: typing replaces it.
xdotool type --delay 50 'cat'
set -- $(xdotool getwindowgeometry "$fwid" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
fw=$1
bx=$((fw - 8 - 56))
click_find "$bx" 21
screenshot 1-found

# Entire Word, the replacement, Replace All: three of the four "cat"s are whole words.
click_find 170 89
click_find 200 55
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 'dog'
click_find "$bx" 89
screenshot 2-replaced
xdotool key --delay 50 Return
sleep 0.5

xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" 150 200 click 1
xdotool key --delay 50 ctrl+s
wait_saved 'The dog sat on the mat.'
grep -q 'A concat of cats: dog!' "$out/book/cats.oml" || fail "Replace All did not keep longer words"
grep -q 'The dog ran.' "$out/book/cats.oml" || fail "Replace All missed the last match"

xdotool key --delay 50 ctrl+z
sleep 0.5
xdotool key --delay 50 ctrl+s
wait_saved 'The cat sat on the mat.'
grep -q 'A concat of cats: cat!' "$out/book/cats.oml" || fail "one Undo did not restore every match"
screenshot 3-undone
xdotool key --delay 50 ctrl+q
sleep 1
kill "$pid" 2>/dev/null
echo "folian find: Find, Replace All, save, Undo, save driven; screenshots in $out"
exit 0
