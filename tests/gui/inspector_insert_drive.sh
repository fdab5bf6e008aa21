#!/bin/sh
# Drives the inspector demo (inspector_insert_test.sh); see there.
demo=$1
out=$2
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
printf '%s\r\n' '\Q="intro"Start. \q="#intro"Back\q.' 'Some text.' > "$out/book.oml"
python3 - "$out/cover.png" <<'PY'
import struct, sys, zlib
w, h = 160, 100
raw = b"".join(b"\x00" + b"".join(bytes(((x * 7) % 256, (y * 5) % 256, (x + y) % 256))
                                    for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
PY
log="$out/demo.log"
err="$out/demo.err"
XDG_CONFIG_HOME="$out/config" "$demo" "$out/book.oml" "$out" --drive > "$log" 2> "$err" &
pid=$!
what=demo
. "$here/drive_lib.sh"

# Waits (up to 20 s) for a window whose title matches; prints its id.
find_window() {
  n=0
  while :; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return; }
    n=$((n + 1))
    [ $n -gt 200 ] && fail "no window named $1"
    sleep 0.1
  done
}

wait_for '^rows 2$'
wid=$(find_window '^book.oml$')
xdotool windowfocus --sync "$wid" 2>/dev/null; sleep 0.5

# Create Anchor: type its name into the field, Return confirms.
xdotool key --delay 50 alt+shift+a
did=$(find_window 'Insert Anchor')
sleep 0.5
xdotool mousemove --window "$did" 100 40 click 1; sleep 0.3
xdotool type --delay 40 'top'
xdotool key Return
wait_for '^row Anchor: "top" (Not linked)$'

# Create Link: the pop-up offers the anchors, the first chosen; Return confirms.
xdotool windowfocus --sync "$wid" 2>/dev/null; sleep 0.3
xdotool key --delay 50 alt+shift+l
find_window 'Insert Link' >/dev/null
sleep 0.5
xdotool key Return
wait_for '^row Link: "intro" (Linked to "intro")$'

# Insert Image: "Choose File...", the path typed into the file dialog, Return confirms.
xdotool windowfocus --sync "$wid" 2>/dev/null; sleep 0.3
xdotool key --delay 50 alt+shift+g
did=$(find_window 'Insert Image')
wait_for '^dialog ok .* choose '
set -- $(grep '^dialog ok .* choose ' "$log" | tail -n 1)
sleep 0.5
xdotool mousemove --window "$did" "$6" "$7" click 1
find_window 'Choose File' >/dev/null
sleep 0.5
xdotool key --delay 50 ctrl+l; sleep 0.3
xdotool type --delay 30 "$out/cover.png"; sleep 0.3
xdotool key Return
wait_for 'Name: cover.png | Size: 160x100 pixels'
sleep 1
xdotool windowfocus --sync "$did" 2>/dev/null; sleep 0.3
xdotool key Return
wait_for '^row Image: "cover.png"$'
kill "$pid" 2>/dev/null
echo "inserted an anchor, a link and an image through the Book menu's keys"
