#!/usr/bin/env bash
# Regenerates the shipped material templates data/Zairyo.tbl and
# data/ZairyoEN.tbl (CP932, CR LF) from the table in
# scripts/material-templates/make_material_templates.cpp, written by the
# program's own master writer. Edit that table, never the .tbl files.
# Usage: scripts/make-material-templates.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build" --target hozokko_core

tool="$(mktemp)"
trap 'rm -f "$tool"' EXIT
c++ -std=c++20 -Wall -Wextra -I "$root/src" \
    "$root/scripts/material-templates/make_material_templates.cpp" \
    "$build/src/libhozokko_core.a" -lfmt -o "$tool"
"$tool" "$root/data"
