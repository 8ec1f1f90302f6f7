#!/usr/bin/env bash
# Starts the desktop program on the offscreen platform with a fresh home
# folder, lets it show the sample works, saves the window and checks that it
# ended cleanly. Usage: program_start_test.sh PATH/TO/hozokko
set -euo pipefail
program="$1"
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
echo "hozokko started, showed its window and ended"
