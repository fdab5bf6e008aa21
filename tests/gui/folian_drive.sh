#!/bin/sh
# Drives the editor on the display it is given: opens a copy of the sample book, types a
# sentence at its start, makes it bold with Ctrl+B, and quits with Ctrl+Q. Screenshots of the
# window after each step are kept in the output folder.
folian=$1
shot=$2
src=$3
out=$4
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
grep -q . "$err" && { echo "--- editor errors:"; cat "$err"; }

xdotool key --delay 50 ctrl+q
n=0
while kill -0 "$pid" 2>/dev/null; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "the editor did not quit"
  sleep 0.1
done
wait "$pid" || fail "the editor exited with an error"
echo "ok: opened $opened, typed $typed, bold $bold dark pixels"
