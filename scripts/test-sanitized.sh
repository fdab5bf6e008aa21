#!/bin/sh
# Builds the whole test suite with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $FOLIAN_SANITIZE_DIR) and runs it; any finding fails the run.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
BUILD_DIR=${FOLIAN_SANITIZE_DIR:-build-sanitize}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DFOLIAN_SANITIZE=ON >&2
fi
cmake --build "$BUILD_DIR" >&2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan-suppressions.txt":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
