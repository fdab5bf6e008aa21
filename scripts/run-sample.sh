#!/bin/sh
# Builds Folian, runs folian-book on the bundled sample book, and opens the sample in the
# editor when there is a display to show it on (otherwise it says how to open it).
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
BUILD_DIR=${FOLIAN_BUILD_DIR:-build}
if [ -f examples/sample.oml ] && "$BUILD_DIR/cli/folian-book" make examples/sample.oml -o "$BUILD_DIR/sample.hdb"; then
    "$BUILD_DIR/cli/folian-book" dump "$BUILD_DIR/sample.hdb"
else
    "$BUILD_DIR/cli/folian-book" --help
fi

# The editor runs on its own, in the background, so that this script never waits for it; on a
# machine without a display (CI) it only says how to open the sample.
EDITOR_BIN="$BUILD_DIR/shell/folian"
if [ -x "$EDITOR_BIN" ] && [ -f examples/sample.oml ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        editor_log="$BUILD_DIR/folian-sample.log"
        nohup "$EDITOR_BIN" examples/sample.oml >"$editor_log" 2>&1 </dev/null &
        editor_pid=$!
        sleep 1
        if kill -0 "$editor_pid" 2>/dev/null; then
            echo "The editor shows examples/sample.oml (process $editor_pid)."
        else
            echo "The editor could not start ($(head -n 1 "$editor_log")); open the sample with:"
            echo "  $EDITOR_BIN examples/sample.oml"
        fi
    else
        echo "No display here: on a desktop, open the sample in the editor with:"
        echo "  $EDITOR_BIN examples/sample.oml"
    fi
fi
