#!/bin/sh
# Drives the framework demo on the display it is given, as a user would: clicks on the flow's
# buttons, a list row and the canvas, typing into the text field, a resize and the close box.
# Checks the message lines it prints, where the layouts put each control, and the screenshot.
demo=$1
closebox=$2
out=$3
here=$(dirname "$0")
mkdir -p "$out"
log="$out/demo.log"
png="$out/demo.png"
rm -f "$log" "$png"
XDG_CONFIG_HOME="$out/config" "$demo" "$png" >"$log" 2>"$out/demo.err" &
pid=$!

what=demo
err="$out/demo.err"
. "$here/drive_lib.sh"

# The last placement of a control: "x y width height" in the client area.
placed() {
  grep "^placed $1 " "$log" | tail -n 1 | cut -d' ' -f3-
}

# Fails unless the shell arithmetic condition holds, naming it.
check() {
  [ $(($2)) -eq 1 ] || fail "$1 ($2)"
}

# Waits (up to 20 s) for a line matching the second pattern after the last line matching the
# first.
wait_after() {
  n=0
  while ! sed -n "\\|$1|,\$p" "$log" | grep -q -- "$2"; do
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no line matching $2 after $1"
    kill -0 "$pid" 2>/dev/null || fail "the demo stopped before: $2"
    sleep 0.1
  done
}

# Checks the border layout of a client area WIDTH x HEIGHT: the flow of buttons in one row
# along the top, the list at the left edge, the label at the right edge, the text field along
# the bottom across the whole width, and the canvas between them all.
check_layout() {
  width=$1
  height=$2
  set -- $(placed hello); hx=$1 hy=$2 hw=$3 hh=$4
  set -- $(placed count); cx=$1 cy=$2 cw=$3
  set -- $(placed shot); sx=$1 sy=$2
  set -- $(placed list); lx=$1 ly=$2 lw=$3 lh=$4
  set -- $(placed label); bx=$1 by=$2 bw=$3 bh=$4
  set -- $(placed text); tx=$1 ty=$2 tw=$3 th=$4
  set -- $(placed canvas); vx=$1 vy=$2 vw=$3 vh=$4
  check "the buttons share a row at the top" "$hy == 0 && $cy == 0 && $sy == 0 && $hx == 0"
  check "the buttons flow left to right with one gap" "$cx - ($hx + $hw) > 0 && $sx - ($cx + $cw) == $cx - ($hx + $hw)"
  check "the list is at the left edge below the buttons" "$lx == 0 && $ly > $hy + $hh"
  check "the label is at the right edge" "$bx + $bw == $width && $by == $ly && $bh == $lh"
  check "the text field spans the bottom" "$tx == 0 && $tw == $width && $ty + $th == $height"
  check "the canvas fills the middle" "$vx > $lx + $lw && $vx + $vw < $bx && $vy == $ly && $vh == $lh"
  check "the middle row ends above the text field" "$ly + $lh < $ty"
}

wait_for '^ready client'
wait_for '^canvas paint$'
set -- $(grep '^ready client' "$log")
ox=$3
oy=$4
wid=$(xdotool search --sync --name 'Folian Framework Demo' | head -n 1)
[ -n "$wid" ] || fail "no demo window"
xdotool windowfocus --sync "$wid" 2>/dev/null
grep -q '^application start$' "$log" || fail "the application did not start"
check_layout 480 320

# Clicks the middle of a placed control, or a point inside it with x y given.
click() {
  set -- "$1" "$2" "$3" $(placed "$1")
  if [ -n "$2" ]; then px=$(($4 + $2)) py=$(($5 + $3)); else px=$(($4 + $6 / 2)) py=$(($5 + $7 / 2)); fi
  xdotool mousemove --window "$wid" $(($ox + $px)) $(($oy + $py)) click 1
}

click hello
wait_for '^command 101$'
grep -q '^window status 101$' "$log" || fail "the command ran without a status query"
click count
wait_for '^command 102 count 1$'
click count
wait_for '^command 102 count 2$'
click list 20 8
wait_for '^list 104 row 0 double 0$'
click text
xdotool type --delay 50 'hi'
wait_for '^text 105 "hi"$'
# The framework hears what is typed into the native field before the field takes it, but not
# the keys the field keeps for its caret: Left moves the caret, and only Escape reaches the
# window.
grep -q '^window key 0 char 104$' "$log" || fail "the typed characters did not reach the window"
xdotool key Left Escape
wait_for '^window key 1 char '
grep -q '^window key 14 ' "$log" && fail "the field's caret key reached the window"
xdotool type --delay 50 'x'
wait_for '^text 105 "hxi"$'
# The canvas takes the focus when clicked; its keys bubble up to the window.
set -- $(placed canvas)
click canvas
wait_for "^canvas mouse down $(($3 / 2)) $(($4 / 2))\$"
xdotool type --delay 50 'k'
wait_for '^window key 0 char 107$'
xdotool key Return
wait_for '^window key 9 char '

click shot
wait_for '^screenshot'
grep -q '^screenshot failed' "$log" && fail "the demo could not take its screenshot"
python3 "$here/png_check.py" "$png" || fail "the screenshot is blank or unreadable"
# The canvas where the layout put it: its three squares (10 pixels in, 30 wide, 40 apart), its
# pale field, and the mark where it was clicked.
set -- $(grep '^canvas mouse down ' "$log" | tail -n 1)
mx=$4 my=$5
set -- $(placed canvas)
vx=$(($ox + $1)) vy=$(($oy + $2))
python3 "$here/png_pixels.py" "$png" "$(($vx + 25)),$(($vy + 25)),c82828" \
  "$(($vx + 65)),$(($vy + 25)),28a028" "$(($vx + 105)),$(($vy + 25)),2828c8" \
  "$(($vx + $3 - 20)),$(($vy + $4 - 20)),fffadc" "$(($vx + $mx)),$(($vy + $my)),e67800" ||
  fail "the screenshot does not show the canvas where it was placed"

# A larger window lays everything out again once its client area has its new size: the client
# grows as the window did, the layout fills it, and the canvas takes all the growth.
set -- $(grep '^window bounds outer 480 320 ' "$log" | head -n 1)
frameWidth=$((480 - $7)) frameHeight=$((320 - $8))
set -- $(placed canvas)
canvasWidth=$3 canvasHeight=$4
xdotool windowsize "$wid" 640 420
wait_for '^window bounds outer 640 420 '
wait_after '^window bounds outer 640 420 ' '^placed canvas '
set -- $(grep '^window bounds outer 640 420 ' "$log" | tail -n 1)
check "the client area has the window's new size" "$7 == 640 - $frameWidth && $8 == 420 - $frameHeight"
check_layout "$7" "$8"
set -- $(placed canvas)
check "the canvas grew with the window" "$3 == $canvasWidth + 160 && $4 == $canvasHeight + 100"
[ "$(grep -c '^window bounds outer 640 420 ' "$log")" -eq 1 ] || fail "the new size was reported more than once"

# Each press and release reached the window's chain once, through the component under the
# mouse: one up for each of the seven clicks (hello, count twice, the list, the text field, the
# canvas, shot) and one down for each but the canvas's, which the canvas took.
downs=$(grep -c '^window mouse 0$' "$log")
ups=$(grep -c '^window mouse 1$' "$log")
check "one mouse down per click reached the window" "$downs == 6"
check "one mouse up per click reached the window" "$ups == 7"

# The close box: the window closes and tells the application, which, with no window left,
# quits and ends, in that order.
"$closebox" "$wid" || fail "could not send the close box"
wait_for '^loop ended 0$'
wait "$pid" || fail "the demo exited with an error"
order=$(grep -E '^(window close box|application (window closed|quit asked|end)|loop ended)' "$log" | tr '\n' '|')
[ "$order" = "window close box|application window closed|application quit asked|application end|loop ended 0|" ] ||
  fail "closed out of order: $order"

echo "ok"
