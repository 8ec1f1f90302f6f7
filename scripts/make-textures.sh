#!/bin/sh
# Makes the shipped 3D data with our own generators: the five wood textures
# (data/textures/wood1.bmp .. wood5.bmp) and the model file data/teapot.x.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$work/make_textures" "$root/scripts/textures/make_textures.cpp"
c++ -std=c++20 -O2 -Wall -Wextra -o "$work/make_teapot" "$root/scripts/textures/make_teapot.cpp"
mkdir -p "$root/data/textures"
"$work/make_textures" "$root/data/textures"
"$work/make_teapot" "$root/data/teapot.x"
echo "wrote $root/data/textures/wood1.bmp .. wood5.bmp and $root/data/teapot.x"
