#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer (ASan + UBSan):
#
#   scripts/fuzz.sh TARGET [SECONDS]   fuzz TARGET for SECONDS (60 by default)
#   scripts/fuzz.sh TARGET FILE...     run TARGET once on each file
#
# The targets are built with clang into build-fuzz/ when needed. A fuzzing
# run keeps what it learns in build-fuzz/corpus/TARGET, starts from the
# project's own files of that format, and leaves any input that made a fault
# in build-fuzz/faults/TARGET/. Either way the exit status is non-zero on
# any fault. `scripts/fuzz.sh --list` names the targets.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(item_file work_file rule_file language_table material_master palette settings
         layout_records x_file bmp sample_list user_dirs)

usage() {
    echo "usage: scripts/fuzz.sh TARGET [SECONDS | FILE...]" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}

# The project's files each target starts from.
seeds_of() {
    case "$1" in
    item_file) echo data/Language.txt data/Zairyo.tbl tests/data/work/*.dt? tests/data/cli/* ;;
    work_file) echo tests/data/work/*.dt? tests/data/cli/*.dtz data/samples/*.dtz ;;
    rule_file) echo tests/data/cli/*.rules data/samples/def/*._ ;;
    language_table) echo data/Language.txt data/LanguageJP.txt ;;
    material_master) echo data/Zairyo.tbl data/ZairyoEN.tbl ;;
    x_file) echo data/teapot.x tests/data/xfile/*.x ;;
    bmp) echo data/textures/*.bmp tests/data/render/*.bmp ;;
    esac
    if [ -d "fuzz/seeds/$1" ]; then
        echo fuzz/seeds/"$1"/*
    fi
}

[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then
    printf '%s\n' "${targets[@]}"
    exit 0
fi
target="$1"
shift
case " ${targets[*]} " in
*" $target "*) ;;
*) echo "unknown fuzz target: $target" >&2; usage ;;
esac

scripts/install-dependencies.sh --fuzz
# The build speaks only when it fails.
mkdir -p build-fuzz
if ! {
    if [ ! -f build-fuzz/build.ninja ]; then
        cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOZOKKO_BUILD_FUZZERS=ON \
            -DHOZOKKO_BUILD_TESTS=OFF -DHOZOKKO_BUILD_BENCHMARKS=OFF
    fi
    cmake --build build-fuzz --target "fuzz_$target"
} >build-fuzz/build.log 2>&1; then
    cat build-fuzz/build.log >&2
    exit 1
fi
program="build-fuzz/fuzz/fuzz_$target"

# Leaks are faults too; a fault stops the run at once.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ $# -ge 1 ] && ! [[ "$1" =~ ^[0-9]+$ ]]; then
    # Files: each is run once; the target says which one faulted.
    exec "$program" -rss_limit_mb=2048 -timeout=60 "$@"
fi
seconds="${1:-60}"

corpus="build-fuzz/corpus/$target"
seeds="build-fuzz/seeds/$target"
faults="build-fuzz/faults/$target"
mkdir -p "$corpus" "$faults"
rm -rf "$seeds"
mkdir -p "$seeds"
# shellcheck disable=SC2046 # the lists are globs of the project's own files
cp $(seeds_of "$target") "$seeds/"

dictionary="fuzz/dictionaries/$target.dict"
[ -f "$dictionary" ] || dictionary=fuzz/dictionaries/item_file.dict

# A reader that takes more than 25 s on one input, or 2 GB, has a fault.
set +e
"$program" "$corpus" "$seeds" -dict="$dictionary" -max_total_time="$seconds" \
    -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$faults/" \
    2>&1 | tee "build-fuzz/$target.log" |
    grep --line-buffered -E "^#[0-9]+[[:space:]]+(INITED|DONE)|ERROR|SUMMARY|Test unit written|^stat::(number_of_executed_units|peak_rss_mb)"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    echo "fuzz target $target found a fault; the input is in $faults/ and the log in build-fuzz/$target.log" >&2
fi
exit "$status"
