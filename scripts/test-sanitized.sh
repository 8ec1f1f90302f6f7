#!/usr/bin/env bash
# Builds the tests and the programs with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-sanitize/) and runs them once: the core
# tests, the QPainter surface tests, the command-line tests, the window tests
# and the program's start on the offscreen platform. Any memory error,
# undefined behaviour or leak fails the run; tests/sanitizer/lsan.supp lets
# only leaks inside third-party libraries pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
if [ ! -f build-sanitize/build.ninja ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DHOZOKKO_SANITIZE=ON -DHOZOKKO_BUILD_BENCHMARKS=OFF
fi
cmake --build build-sanitize --target hozokko_core_tests hozokko_qt_tests hozokko-cli \
    hozokko_gui_tests hozokko

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

build-sanitize/tests/hozokko_core_tests --gtest_brief=1
build-sanitize/tests/qt/hozokko_qt_tests --gtest_brief=1
# The script counts its own failures; a sanitizer report ends the tool with
# a status the checks do not expect.
bash tests/cli/cli_test.sh build-sanitize/src/cli/hozokko-cli tests/data/cli >build-sanitize/cli.log ||
    { cat build-sanitize/cli.log; exit 1; }
grep -c "^ok:" build-sanitize/cli.log | sed 's/$/ command-line checks passed/'
build-sanitize/tests/ui/hozokko_gui_tests
bash tests/ui/program_start_test.sh build-sanitize/src/app/hozokko
