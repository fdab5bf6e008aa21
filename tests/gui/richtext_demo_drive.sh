#!/bin/sh
# Drives the rich-text demo on the display it is given, as a user would: typing with Return and
# Tab, dead keys through the input method, selecting with the mouse (dragging and double
# clicking), copying to and pasting from xclip (plain text and RTF), dragging a selection, undo
# and redo. The demo prints its text on F1; screenshots are taken on F6.
demo=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
log="$out/demo.log"
rm -f "$log" "$out"/shot-*.png
# The plain GTK input method, whatever the machine has: dead keys compose in it.
GTK_IM_MODULE=gtk-im-context-simple XDG_CONFIG_HOME="$out/config" \
  "$demo" "$out/shot" >"$log" 2>"$out/demo.err" &
pid=$!

what=demo
err="$out/demo.err"
. "$here/drive_lib.sh"

# Waits for the demo's answer to a function key: the number of lines matching the pattern
# grows by one.
ask() {
  before=$(grep -c -- "$2" "$log")
  xdotool key --window "$wid" "$1"
  n=0
  while [ "$(grep -c -- "$2" "$log")" -le "$before" ]; do
    n=$((n + 1))
    [ $n -gt 100 ] && fail "no answer to $1"
    sleep 0.1
  done
  grep -- "$2" "$log" | tail -n 1
}

# Fails unless the demo's text (F1) is exactly the argument (\r paragraph end, \t tab).
expect_text() {
  got=$(ask F1 '^text "')
  [ "$got" = "text \"$1\"" ] || fail "$2: expected text \"$1\", got $got"
}

# Where position POS of the text shows, in the window: moves the caret there with the keys.
point_of() {
  xdotool key --window "$wid" ctrl+Home
  i=0
  while [ $i -lt "$1" ]; do xdotool key --window "$wid" Right; i=$((i + 1)); done
  set -- $(ask F7 '^at ')
  px=$(($cx + $tx + $7))
  py=$(($cy + $ty + $8))
}

shot() {
  ask F6 '^screenshot' >/dev/null
}

wait_for '^ready client'
set -- $(grep '^ready client' "$log")
cx=$3 cy=$4 tx=$6 ty=$7
wid=$(xdotool search --sync --name 'Folian Rich Text Demo' | head -n 1)
[ -n "$wid" ] || fail "no demo window"
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" $(($cx + $tx + 20)) $(($cy + $ty + 40)) click 1
sleep 0.3

# Typing, Return and Tab: one paragraph end and one tab each.
xdotool type --window "$wid" --delay 30 "Hello world"
xdotool key --window "$wid" Return Tab
xdotool type --window "$wid" --delay 30 "tab"
expect_text 'Hello world\r\ttab' "typing with Return and Tab"

# Dead keys compose in the input method and arrive as one character each.
xdotool key --window "$wid" dead_acute e dead_tilde n dead_diaeresis u
expect_text 'Hello world\r\ttabéñü' "dead keys"
shot

# Control and Alt with a letter type nothing.
xdotool key --window "$wid" ctrl+q alt+w
expect_text 'Hello world\r\ttabéñü' "Control and Alt letters"

# Dragging with the button down selects from the press to the pointer.
point_of 2
from_x=$px from_y=$py
point_of 8
xdotool mousemove --window "$wid" $(($from_x + 1)) $(($from_y + 4)) mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" $(($from_x + 20)) $(($from_y + 4))
sleep 0.2
xdotool mousemove --window "$wid" $(($px + 1)) $(($py + 4))
sleep 0.2
xdotool mouseup 1
sleep 0.3
sel=$(ask F7 '^at ')
case "$sel" in "at 2 8 "*) ;; *) fail "the drag selected: $sel" ;; esac

# A double click selects "world"; a copy reaches other programs.
point_of 6
xdotool mousemove --window "$wid" $(($px + 4)) $(($py + 4)) click --repeat 2 --delay 80 1
sleep 0.3
sel=$(ask F7 '^at ')
case "$sel" in "at 6 11 "*) ;; *) fail "the double click selected: $sel" ;; esac
ask F2 '^copy' | grep -q '^copy 0$' || fail "copy failed"
copied=$(xclip -o -selection clipboard)
[ "$copied" = "world" ] || fail "xclip read \"$copied\" from the clipboard"
shot

# Text another program put on the clipboard pastes at the caret.
printf 'XYZ' | xclip -i -selection clipboard
xdotool key --window "$wid" ctrl+End
ask F3 '^paste' | grep -q '^paste 0$' || fail "paste of xclip's text failed"
expect_text 'Hello world\r\ttabéñüXYZ' "paste from xclip"

# RTF another program put on the clipboard: its text, with a paragraph end.
printf '{\\rtf1\\ansi{\\b Bold} plain\\par}' | xclip -i -selection clipboard -t text/rtf
ask F3 '^paste' | grep -q '^paste 0$' || fail "paste of RTF failed"
expect_text 'Hello world\r\ttabéñüXYZBold plain\r' "paste of RTF"

# Drag "Hello" to the end of its line: press inside the selection, move out of the click
# square and on to the drop point, let go.
point_of 11
end_x=$px end_y=$py
point_of 0
xdotool mousemove --window "$wid" $(($px + 4)) $(($py + 4)) click --repeat 2 --delay 80 1
sleep 0.3
sel=$(ask F7 '^at ')
case "$sel" in "at 0 5 "*) ;; *) fail "the double click selected: $sel" ;; esac
xdotool mousemove --window "$wid" $(($px + 8)) $(($py + 4)) mousedown 1
sleep 0.3
xdotool mousemove --window "$wid" $(($px + 20)) $(($py + 5))
sleep 0.3
xdotool mousemove --window "$wid" $(($end_x - 1)) $(($end_y + 4))
sleep 0.3
xdotool mousemove --window "$wid" $(($end_x + 1)) $(($end_y + 4))
sleep 0.3
xdotool mouseup 1
sleep 0.5
expect_text ' worldHello\r\ttabéñüXYZBold plain\r' "drag of a selection"
shot

# Undo and redo, each one step at a time.
ask F4 '^undo' | grep -q '^undo 0$' || fail "undo failed"
expect_text 'Hello world\r\ttabéñüXYZBold plain\r' "undo of the drag"
ask F4 '^undo' | grep -q '^undo 0$' || fail "second undo failed"
expect_text 'Hello world\r\ttabéñüXYZ' "undo of the RTF paste"
ask F5 '^redo' | grep -q '^redo 0$' || fail "redo failed"
ask F5 '^redo' | grep -q '^redo 0$' || fail "second redo failed"
expect_text ' worldHello\r\ttabéñüXYZBold plain\r' "redo"
shot

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "rich-text demo: typing, dead keys, mouse selection, xclip copy and paste, RTF paste, drag, undo and redo passed"
