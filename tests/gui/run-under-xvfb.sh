#!/bin/sh
# Runs a GUI test program under a virtual X server. Exits 77, which CTest counts as skipped,
# with a message when xvfb-run or a tool the test needs is missing.
# Usage: run-under-xvfb.sh "TOOL..." PROGRAM [ARGS...]
tools="xvfb-run $1"
shift
for tool in $tools; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (sh scripts/install-deps.sh installs it)"
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
