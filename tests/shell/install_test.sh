#!/bin/sh
# Installs the project into a temporary prefix and checks what a desktop needs of the editor:
# the program, its menu entry (running it with the files given), its icon at every size, and
# the OML file type that the entry claims, with its glob.
# Usage: install_test.sh BUILD-FOLDER
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $1"; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/bin/folian" ] || fail "no bin/folian"
entry="$prefix/share/applications/folian.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Exec=folian %F' "$entry" || fail "the entry does not run folian with the files"
grep -qx 'Icon=folian' "$entry" || fail "the entry names no folian icon"
type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$entry")
[ -n "$type" ] || fail "the entry claims no file type"
mime="$prefix/share/mime/packages/folian-oml.xml"
[ -f "$mime" ] || fail "no MIME type file"
grep -q "<mime-type type=\"$type\">" "$mime" || fail "the MIME file does not define $type"
grep -q '<glob pattern="\*.oml"/>' "$mime" || fail "no *.oml glob"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/folian.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  # The PNG's own width and height (bytes 16 to 23 of the file) are the folder's size.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  set -- $dims
  [ $(( $3 * 256 + $4 )) -eq "$size" ] && [ $(( $7 * 256 + $8 )) -eq "$size" ] ||
    fail "the ${size}px icon is $(( $3 * 256 + $4 ))x$(( $7 * 256 + $8 ))"
done
echo "ok: installed the program, its entry, $type and its icons"
