#!/usr/bin/env bash
# Starts the desktop program on the offscreen platform with a fresh home
# folder, lets it show the sample works, saves the window and checks that it
# ended cleanly. Usage: program_start_test.sh PATH/TO/hozokko
set -euo pipefail
program="$(realpath "$1")"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents"
# English first: the first start in Japanese greets the new material master
# with a message box, which nobody would answer here.
for language in en ja; do
    HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
        HOZOKKO_SAMPLE_SERVER="http://127.0.0.1:1/" \
        timeout 60 "$program" --language "$language" --screenshot "$home/window-$language.png"
    test -s "$home/window-$language.png"
done
test -f "$home/Documents/hozokkoV2/app.sys"
test -d "$home/Documents/hozokkoV2/data/def"

# A fresh account without a Documents folder: the program makes it inside the
# home folder, keeps everything there, and the working folder stays empty.
fresh="$(mktemp -d)"
trap 'rm -rf "$home" "$fresh"' EXIT
mkdir -p "$fresh/home" "$fresh/cwd"
(cd "$fresh/cwd" && env -u XDG_CONFIG_HOME -u HOZOKKO_SAMPLE_SERVER HOME="$fresh/home" \
    QT_QPA_PLATFORM=offscreen timeout 60 "$program" --language en \
    --screenshot "$fresh/home/window.png")
test -s "$fresh/home/window.png"
test -f "$fresh/home/Documents/hozokkoV2/app.sys"
test -f "$fresh/home/Documents/hozokkoV2/data/def/ST_bookshelf.dtz"
test -z "$(ls -A "$fresh/cwd")"
test -z "$(ls -A "$fresh" | grep -v -x -e home -e cwd)"
echo "hozokko started, showed its window and ended"
