#!/usr/bin/env bash
# Configures and builds hozokko in build/ (incremental after the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build "$@"
