#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from the build tree,
# unpacked with dpkg -x into a temporary root, its desktop entry and AppStream
# metainfo validated, and its command-line tool run on a shipped sample with
# a fresh home folder. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/package/hozokko_*.deb)"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"

for file in bin/hozokko bin/hozokko-cli share/hozokko/Language.txt \
    share/hozokko/samples/ST_bookshelf.dtz share/applications/hozokko.desktop \
    share/icons/hicolor/scalable/apps/hozokko.svg share/icons/hicolor/48x48/apps/hozokko.png \
    share/icons/hicolor/256x256/apps/hozokko.png share/metainfo/io.github.hozokko.hozokko.metainfo.xml; do
    test -s "$root/$file" || { echo "missing from the package: $file"; exit 1; }
done
desktop-file-validate "$root/share/applications/hozokko.desktop"
appstreamcli validate --no-net "$root/share/metainfo/io.github.hozokko.hozokko.metainfo.xml"

# The unpacked tool finds its data beside itself, not in the source tree.
"$root/bin/hozokko-cli" --version | grep -qx "shipped data: $root/share/hozokko"

mkdir -p "$work/home"
HOME="$work/home" "$root/bin/hozokko-cli" --language en show \
    "$root/share/hozokko/samples/ST_bookshelf.dtz" --size 900 1500 305.5 >"$work/show.json"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d['workSize'] == [900, 1500, 305.5], d['workSize']" "$work/show.json"
test -z "$(ls -A "$work/home")"
echo "the package installs, validates and its tool runs"
