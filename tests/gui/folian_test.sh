#!/bin/sh
# Runs the editor under Xvfb and drives it as an author would (folian_drive.sh). Exit 77
# (skipped) with a message when xvfb-run, xdotool or python3 is missing.
# Usage: folian_test.sh FOLIAN SCREENSHOT-TOOL SOURCE-FOLDER OUTPUT-FOLDER
for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$here/folian_drive.sh" "$@"
