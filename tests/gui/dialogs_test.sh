#!/bin/sh
# Runs the small dialogs' demo under Xvfb and drives it (dialogs_drive.sh). Exit 77 (skipped)
# with a message when xvfb-run, xdotool or python3 is missing.
# Usage: dialogs_test.sh DEMO OUTPUT-FOLDER
for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$here/dialogs_drive.sh" "$@"
