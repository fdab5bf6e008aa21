#!/bin/sh
# Drives the gallery on the display it is given: clicks, typing, accelerators, an alert and a
# screenshot; then checks the events it logged and that the screenshot is not blank.
gallery=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
log="$out/gallery.log"
png="$out/gallery.png"
rm -f "$log" "$png"
"$gallery" "$png" >"$log" 2>"$out/gallery.err" &
pid=$!

what=gallery
err="$out/gallery.err"
. "$here/drive_lib.sh"

wait_for '^ready client'
# The custom control paints through the graphics context.
wait_for '^custom paint$'
set -- $(grep '^ready client' "$log")
cx=$3
cy=$4
wid=$(xdotool search --sync --name 'Folian Gallery' | head -n 1)
[ -n "$wid" ] || fail "no gallery window"
xdotool windowfocus --sync "$wid" 2>/dev/null

click() {  # x y in the client area
  xdotool mousemove --window "$wid" $(($cx + $1)) $(($cy + $2)) click 1
}

click 65 25
wait_for '^button command 101$'
click 185 25
wait_for '^checkbox command 102$'
click 110 65
xdotool type --delay 30 'hi'
wait_for '^text command 106 text "hi"$'
click 60 100
wait_for '^list list 108 row 0 double 0$'
# The first tool-bar button, in the bar above the client area.
xdotool mousemove --window "$wid" 17 $(($cy - 20)) click 1
wait_for 'command 289$'
# A file dragged from the source onto the custom control arrives as its path.
xdotool mousemove --window "$wid" $(($cx + 280)) $(($cy + 345)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$wid" $(($cx + 280)) $(($cy + 345 - step * 10))
  sleep 0.05
done
wait_for '^custom drag 31 files 1 /tmp/folian drop.txt$'
xdotool mouseup 1
wait_for '^custom drag 34 files 1 /tmp/folian drop.txt$'
# A double click: the flag 1, then the flag 0, for the row clicked.
xdotool mousemove --window "$wid" $(($cx + 60)) $(($cy + 123)) click --repeat 2 --delay 80 1
wait_for '^list list 108 row 1 double 1$'
grep -A1 '^list list 108 row 1 double 1$' "$log" | tail -n 1 | grep -q '^list list 108 row 1 double 0$' ||
  fail "a double click is not followed by its selection command"
# Negative and huge sizes give a window of at least 1 pixel, no larger than the screen.
xdotool key ctrl+b
wait_for 'command 7$'
n=0
until [ "$(grep -c '^bounds ' "$log")" -ge 2 ]; do
  n=$((n + 1))
  [ $n -gt 200 ] && fail "no second bounds line"
  sleep 0.1
done
grep '^bounds ' "$log" | while read -r word width height; do
  if [ "$width" -lt 1 ] || [ "$height" -lt 1 ] || [ "$width" -gt 1024 ] || [ "$height" -gt 768 ]; then
    echo "bad" >"$out/bad-bounds"
  fi
done
[ -e "$out/bad-bounds" ] && { rm -f "$out/bad-bounds"; fail "a window took an impossible size"; }
[ "$(grep -c '^bounds ' "$log")" -eq 2 ] || fail "expected two bounds lines"
# The huge one fills the work area (the whole 1024 x 768 screen here: no window manager).
[ "$(grep '^bounds ' "$log" | tail -n 1)" = "bounds 1024 768" ] || fail "a huge size was not cut to the screen"
xdotool key shift+F5
wait_for 'command 4$'
xdotool key ctrl+shift+a
wait_for 'command 1$'
sleep 0.5
xdotool key Return
wait_for '^alert answer 1$'
# The same item from the menu, opened with the mouse: the status update leaves it enabled.
xdotool mousemove --window "$wid" 18 12 click 1
sleep 0.3
xdotool key Down Return
n=0
until [ "$(grep -c 'command 1$' "$log")" -ge 2 ]; do
  n=$((n + 1))
  [ $n -gt 200 ] && fail "the menu item sent no command"
  sleep 0.1
done
sleep 0.5
xdotool key Return
n=0
until [ "$(grep -c '^alert answer 1$' "$log")" -ge 2 ]; do
  n=$((n + 1))
  [ $n -gt 200 ] && fail "the second alert got no answer"
  sleep 0.1
done
grep -q '^window event 21$' "$log" || fail "the window was never activated"
xdotool key ctrl+p
wait_for '^screenshot'
grep -q '^screenshot failed' "$log" && fail "the gallery could not take its screenshot"
# The custom control copied into an image: its bounds, with its frame (0, 0, 128) at the corner.
wait_for '^custom copy'
grep -q '^custom copy 200x95 corner FF000080$' "$log" || fail "the custom control's copy is wrong"
xdotool key ctrl+q
wait_for '^loop ended 0$'
wait "$pid" || fail "the gallery exited with an error"

# Messages posted before the loop arrive in the order posted.
order=$(grep ' posted ' "$log" | tr '\n' '|')
[ "$order" = "app posted 1001|button posted 1002|app posted 1003|" ] ||
  fail "posted messages out of order: $order"
# The control destroyed by its own timer gets exactly that one tick.
[ "$(grep -c '^doomed tick 2001' "$log")" -eq 1 ] || fail "the destroyed control's timer ran on"
grep -q '^app tick 2002$' "$log" || fail "no application timer tick"
grep -q '^app quit asked$' "$log" || fail "the quit was not asked"

python3 "$here/png_check.py" "$png" || fail "the screenshot is blank or unreadable"
# The tool bar's images keep none of their magenta background, and show the 16-pixel strip
# pixel for pixel in the 40 pixels above the client area.
python3 "$here/png_check.py" "$png" ff00ff || fail "the tool bar's mask colour shows"
python3 "$here/toolbar_check.py" "$png" "$here/../../resources/toolbar/toolbar-16.png" \
  $((cy - 40)) "$cy" || fail "the tool bar does not show the 16-pixel strip as it is"
echo "ok"
