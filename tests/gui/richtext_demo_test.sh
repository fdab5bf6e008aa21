#!/bin/sh
# Runs the rich-text demo under Xvfb and drives it (richtext_demo_drive.sh). Exit 77 (skipped)
# with a message when xvfb-run, xdotool or xclip is missing.
# Usage: richtext_demo_test.sh DEMO OUTPUT-FOLDER
for tool in xvfb-run xdotool xclip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$here/richtext_demo_drive.sh" "$@"
