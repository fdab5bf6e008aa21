#!/bin/sh
# Drives the find window on the display it is given, as a user would: Ctrl+F in the document,
# typing the search text, Find, Entire Word, typing the replacement, Replace All and its
# report, then Ctrl+Z. Checks the selection and the text the demo prints, and takes a
# screenshot at each step (shot-1.png to shot-3.png in the output folder).
demo=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"
log="$out/find-demo.log"
err="$out/find-demo.err"
rm -f "$log" "$out"/shot-*.png
printf 'The cat sat on the mat.\nA concat of cats: cat!\nThe cat ran.\n' > "$out/cats.oml"
XDG_CONFIG_HOME="$out/config" "$demo" "$out/cats.oml" "$out/shot-" >"$log" 2>"$err" &
pid=$!

what="find demo"
. "$here/drive_lib.sh"

# Asks the demo for a screenshot and checks that it is not blank.
shot() {
  kill -USR1 "$pid"
  wait_for "^screenshot .*shot-$1.png"
  python3 "$here/png_check.py" "$out/shot-$1.png" || fail "screenshot $1 is blank or unreadable"
}

# Clicks a point of the find window's client area.
click_find() {
  xdotool mousemove --window "$fwid" "$1" "$2" click 1
}

wait_for '^ready$'
dwid=$(xdotool search --sync --name 'Find Demo Document' | head -n 1)
[ -n "$dwid" ] || fail "no document window"
xdotool windowfocus --sync "$dwid" 2>/dev/null
# A click gives the view the keys; Ctrl+Home puts the caret at the start.
xdotool mousemove --window "$dwid" 150 200 click 1
xdotool key --delay 50 ctrl+Home
wait_for '^selection 0 0$'
xdotool key --delay 50 ctrl+f
fwid=$(xdotool search --sync --onlyvisible --name '^Find$' | head -n 1)
[ -n "$fwid" ] || fail "no find window"
xdotool windowfocus --sync "$fwid" 2>/dev/null
sleep 0.3
# The search field has the focus: type into it, then press Find (Find Next).
xdotool type --delay 50 'cat'
sleep 0.3
click_find 436 21
wait_for '^selection 4 7$'
shot 1

# Entire Word, the replacement, Replace All: three of the four "cat"s are words.
click_find 170 89
sleep 0.2
click_find 200 55
xdotool type --delay 50 'dog'
sleep 0.3
click_find 436 89
wait_for '^text The dog sat on the mat.|A concat of cats: dog!|The dog ran.|$'
sleep 1
shot 2
# The report is an alert: Return closes it.
xdotool key Return
sleep 0.5

xdotool windowfocus --sync "$dwid" 2>/dev/null
xdotool mousemove --window "$dwid" 150 200 click 1
xdotool key --delay 50 ctrl+z
wait_for '^undo$'
wait_for '^text The cat sat on the mat.|A concat of cats: cat!|The cat ran.|$'
sleep 0.5
shot 3
kill "$pid" 2>/dev/null
echo "find demo: Find, Replace All and Undo driven; screenshots in $out"
exit 0
