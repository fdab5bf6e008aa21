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

what=gallery
err="$out/gallery2x.err"
. "$here/drive_lib.sh"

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
