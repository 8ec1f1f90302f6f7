#!/usr/bin/env bash
# Builds the core library and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/) and runs them once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
if [ ! -f build-sanitize/build.ninja ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DHOZOKKO_SANITIZE=ON -DHOZOKKO_BUILD_BENCHMARKS=OFF
fi
cmake --build build-sanitize --target hozokko_core_tests
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-sanitize/tests/hozokko_core_tests --gtest_brief=1
