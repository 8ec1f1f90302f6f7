#!/bin/sh
# Makes the shipped sample works with our own generator: the work files,
# their rule files and thumbnails drawn by our engine, into data/samples.
#   scripts/make-samples.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja
fi
ninja -C "$build" make_samples
"$build/scripts/samples/make_samples" "$root/data" "$root/data/samples"
echo "wrote $root/data/samples"
