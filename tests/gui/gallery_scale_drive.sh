#!/bin/sh
# Runs the gallery on a screen of two pixels a point (GDK_SCALE=2), takes its screenshot and
# checks that the tool bar shows the 32-pixel strip pixel for pixel, with no mask showing.
gallery=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
log="$out/gallery2x.log"
png="$out/gallery2x.png"
rm -f "$log" "$png"
GDK_SCALE=2 "$gallery" "$png" >"$log" 2>"$out/gallery2x.err" &
pid=$!

fail() {
  echo "FAILED: $1"
  echo "--- gallery log:"; cat "$log"
  echo "--- gallery errors:"; cat "$out/gallery2x.err"
  kill "$pid" 2>/dev/null
  exit 1
}

wait_for() {
  n=0
  while ! grep -q -- "$1" "$log"; do
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no line matching: $1"
    kill -0 "$pid" 2>/dev/null || fail "the gallery stopped before: $1"
    sleep 0.1
  done
}

wait_for '^ready client'
wait_for '^custom paint$'
set -- $(grep '^ready client' "$log")
cy=$4
wid=$(xdotool search --sync --name 'Folian Gallery' | head -n 1)
[ -n "$wid" ] || fail "no gallery window"
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key ctrl+p
wait_for '^screenshot'
grep -q '^screenshot failed' "$log" && fail "the gallery could not take its screenshot"
xdotool key ctrl+q
wait_for '^loop ended 0$'
wait "$pid" || fail "the gallery exited with an error"
python3 "$here/png_check.py" "$png" || fail "the screenshot is blank or unreadable"
# The tool bar lies in the 40 points above the client area: 80 pixels here.
python3 "$here/toolbar_check.py" "$png" "$here/../../resources/toolbar/toolbar-32.png" \
  $(((cy - 40) * 2)) $((cy * 2)) || fail "the tool bar does not show the 32-pixel strip as it is"
echo "ok"
