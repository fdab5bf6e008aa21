#!/bin/sh
# Drives the small dialogs as a user would, one run of the demo per dialog: fills in the book
# information, changes the preferences, picks characters, closes the about box and cancels a
# long operation. Checks what the demo reports and keeps a screenshot of each dialog in use.
demo=$1
out=$2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
what=demo

# Starts the demo on one dialog and waits until the dialog is on the screen.
start() {
  name=$1
  log="$out/$name.log"
  err="$out/$name.err"
  XDG_CONFIG_HOME="$out/${2:-config}" "$demo" "$name" "$out" >"$log" 2>"$err" &
  pid=$!
  . "$here/drive_lib.sh"
  wait_for "^ready $name"
  shots=0
}

# The screen position of a control the demo reported ("at NAME X Y").
at() {
  grep "^at $1 " "$log" | tail -n 1 | cut -d' ' -f3-
}

click() {
  xdotool mousemove $(at "$1") click 1
  sleep 0.3
}

# A screenshot of the screen as shot-NAME.png, checked not to be blank.
shot() {
  shots=$((shots + 1))
  kill -USR1 "$pid"
  wait_for "^shot $shots"
  mv "$out/shot-$shots.png" "$out/$name-$1.png"
  python3 "$here/png_check.py" "$out/$name-$1.png" >/dev/null || fail "the screenshot $1 is blank"
}

# Focuses the window with this title, so that keys reach it.
focus() {
  n=0
  while :; do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    n=$((n + 1))
    [ $n -gt 100 ] && fail "no window named $1 among: $(for w in $(xdotool search --name . 2>/dev/null); do xdotool getwindowname $w; done | tr "\n" ",")"
    sleep 0.1
  done
  xdotool windowfocus --sync "$wid" 2>/dev/null
}

finish() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Book information: OK stays disabled until a title is typed; a Greek letter brings the
# warning; OK copies the fields into the document, which becomes modified.
start info
focus 'Book Information'
click ok
grep -q '^info ' "$log" && fail "OK worked without a title"
click title
xdotool type --delay 30 'Moby Dick'
click author
xdotool type --delay 30 'Ωmega Press'
sleep 0.3
shot filled
click ok
wait_for '^info '
grep -q '^info title=Moby Dick|author=Ωmega Press|modified=1$' "$log" ||
  fail "the book information did not come back: $(grep '^info ' "$log")"
finish

# Preferences: 4x zoom, large font, French; the note says when the language changes. These
# runs keep their settings apart, as the next start speaks French.
start prefs prefs-config
focus 'Folian Preferences'
xdotool mousemove $(at zoom) click 5 click 5
xdotool mousemove $(at font) click 5
xdotool mousemove $(at language) click 5 click 5
sleep 0.3
shot changed
click ok
wait_for '^prefs zoom=4 font=1 language=fr$'
finish
# The next start reads them back, in French now.
start prefs prefs-config
wait_for '^prefs zoom=4 font=1 language=fr$'
focus 'Préférences de Folian'
shot reopened
finish

# Insert Character: the euro sign shows the warning; two characters go into the document.
start chars
focus 'Insert Character'
set -- $(grep '^cell ' "$log" | cut -d' ' -f2-)
x=$1 y=$2 step=$3
xdotool mousemove "$x" "$y" click 1
sleep 0.3
shot euro
click insert
xdotool mousemove $((x + step)) "$y" click 1
sleep 0.3
shot quote
click insert
click close
wait_for '^text '
grep -q '^text €‚$' "$log" || fail "the characters did not reach the document: $(grep '^text ' "$log")"
finish

# Insert Extended Character: a click, then Return inserts and closes.
start extended
focus 'Insert Extended Character'
set -- $(grep '^cell ' "$log" | cut -d' ' -f2-)
xdotool mousemove "$1" "$2" click 1
sleep 0.3
shot chosen
xdotool key Return
wait_for '^text '
grep -q '^text Ā$' "$log" || fail "the extended character was not inserted: $(grep '^text ' "$log")"
finish

# About box: Escape closes it.
start about
focus 'Folian About Box'
shot shown
xdotool key Escape
sleep 0.5
xdotool search --name 'Folian About Box' >/dev/null 2>&1 && fail "the about box stayed"
finish

# Progress: Cancel stops the work before its end.
start progress
sleep 1
shot running
click cancel
wait_for '^progress '
grep -q '^progress cancelled after [0-9]* steps$' "$log" || fail "Cancel did not stop the work"
finish
echo "ok: every dialog driven; screenshots in $out"
