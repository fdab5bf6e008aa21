#!/bin/sh
# Installs the Debian packages Folian needs to build and test; installs only what is missing.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git libgtest-dev libgmock-dev libbenchmark-dev
zlib1g-dev libpng-dev libxml2-dev libpcre2-dev libglib2.0-dev libgtk-3-dev unicode-data
xvfb xdotool xclip python3 fonts-dejavu-core time clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing:$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >&2
