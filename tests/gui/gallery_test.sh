#!/bin/sh
# Runs the gallery under Xvfb and drives it (gallery_drive.sh), or with "2x" first checks its
# tool bar on a screen of two pixels a point (gallery_scale_drive.sh). Exit 77 (skipped) with a
# message when xvfb-run or xdotool is missing.
for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (sh scripts/install-deps.sh installs it)"
    exit 77
  fi
done
here=$(dirname "$0")
# With "2x", the gallery on a screen of two pixels a point (a larger screen to hold it).
if [ "$1" = "2x" ]; then
  shift
  exec xvfb-run -a -s "-screen 0 1400x1000x24" sh "$here/gallery_scale_drive.sh" "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$here/gallery_drive.sh" "$@"
