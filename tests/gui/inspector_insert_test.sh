#!/bin/sh
# Inserting objects through the Book menu's keys as an author would, on the display: the
# inspector demo in its driven mode (a document window with the Book menu's insert commands).
# Creates an anchor (Alt+Shift+A, its name typed), a link to an anchor (Alt+Shift+L) and an
# image chosen in the file dialog (Alt+Shift+G, "Choose File..."), and checks the objects the
# inspector then lists. Exit 77 (skipped) when xvfb-run, xdotool or python3 is missing.
# Usage: inspector_insert_test.sh DEMO OUTPUT-FOLDER
for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$here/inspector_insert_drive.sh" "$@"
