#!/bin/sh
# The start-up check: with no display to open, one line on standard error and exit code 1.
gallery=$1
err=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY "$gallery" /dev/null >/dev/null 2>"$err"
code=$?
lines=$(wc -l <"$err")
text=$(cat "$err")
rm -f "$err"
if [ "$code" -ne 1 ]; then echo "exit code $code, expected 1"; exit 1; fi
if [ "$lines" -ne 1 ]; then echo "expected one line on standard error, got $lines: $text"; exit 1; fi
case "$text" in
  *display*) ;;
  *) echo "the message does not mention the display: $text"; exit 1 ;;
esac
echo "ok: $text"
