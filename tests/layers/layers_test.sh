#!/usr/bin/env bash
# The include check of the layers: the source tree passes, and a small tree
# with one wrong include fails, naming the file and the line.
# Usage: layers_test.sh CHECK_SCRIPT SRC_DIR
set -euo pipefail
check=$1
src=$2

python3 "$check" "$src"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A tree with the real library links, one header per folder and FROM
# including TO; expect "pass" or "fail".
expect() {
    local outcome=$1 from=$2 to=$3 tree="$scratch/$RANDOM"
    mkdir -p "$tree"
    cp "$src/CMakeLists.txt" "$tree/"
    mkdir -p "$tree/$(dirname "$to")" "$tree/$(dirname "$from")"
    echo '#pragma once' > "$tree/$to"
    printf '// a header\n#include "%s"\n' "$to" > "$tree/$from"
    if python3 "$check" "$tree" 2> "$tree.errors"; then
        [ "$outcome" = pass ] || { echo "FAIL: $from including $to passed"; exit 1; }
    else
        [ "$outcome" = fail ] || { echo "FAIL: $from including $to failed:"; cat "$tree.errors"; exit 1; }
        grep -q "^$from:2: " "$tree.errors" ||
            { echo "FAIL: the report does not name $from:2"; cat "$tree.errors"; exit 1; }
    fi
}

expect fail work/work_tables.h design/resize_engine.h       # upward
expect fail base/rounding.h platform/surface.h              # upward from the bottom
expect fail design/resize_engine.h cutlayout/placement.h    # sideways, same layer
expect fail cutlayout/placement.h design/ui/sub_view.h      # the core into the windows
expect fail platform/surface.h platform/qt/painter_surface.h  # the core into Qt
expect pass design/resize_engine.h base/rounding.h          # downward, several layers
expect pass application/open_work.h design/scene_builder.h  # downward
expect pass design/ui/sub_view.h browser/ui/thumbnail_grid.h  # among the windows
expect pass cli/main.cpp design/ui/sub_view.h               # programs include anything
echo "layers: all cases as expected"
