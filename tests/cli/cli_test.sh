#!/usr/bin/env bash
# The command-line tool as a script uses it: output, exit status, messages.
set -u
cli="$(realpath "$1")"
data="$2"
work_dir="$(mktemp -d)"
trap 'rm -rf "$work_dir"' EXIT
failures=0

check() { # description, condition
    if eval "$2"; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        failures=$((failures + 1))
    fi
}

"$cli" --version >"$work_dir/out" 2>&1
check "--version names the program and exits 0" \
    '[ $? -eq 0 ] && grep -q "^hozokko-cli [0-9]" "$work_dir/out"'

"$cli" --data-dir "$work_dir/data" --language en show "$data/shelf.dtz" \
    --rules "$data/shelf.rules" >"$work_dir/show.json" 2>"$work_dir/show.err"
status=$?
check "show exits 0" '[ $status -eq 0 ]'
check "show prints the tables as JSON" \
    'python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d[\"partCount\"] == 1; p = d[\"parts\"][0]; \
assert p[\"key\"] == \"2612130000000001\" and p[\"length\"] == 600 and p[\"rotZ\"] == 0; \
assert p[\"rules\"][\"W\"][\"Length\"] == 100; assert d[\"workName\"] == \"小さな棚\"; \
assert d[\"workMaterials\"][0][\"name\"] == \"1x4\"" "$work_dir/show.json"'
check "show writes nothing to stderr for a sound work" '[ ! -s "$work_dir/show.err" ]'

"$cli" --data-dir "$work_dir/data" show "$work_dir/missing.dtz" >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "a missing work exits 1 with one line naming the file" \
    '[ $status -eq 1 ] && [ "$(wc -l <"$work_dir/err")" -eq 1 ] && grep -q "missing.dtz" "$work_dir/err" && [ ! -s "$work_dir/out" ]'

"$cli" --data-dir "$work_dir/data" show "$data/shelf.dtz" --rules "$work_dir/none._" \
    >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "a missing rule file named by --rules exits 1" \
    '[ $status -eq 1 ] && grep -q "none._" "$work_dir/err" && [ ! -s "$work_dir/out" ]'

"$cli" --no-such-option >/dev/null 2>&1
check "an unknown option exits 2" '[ $? -eq 2 ]'

"$cli" show >/dev/null 2>&1
check "show without a work exits 2" '[ $? -eq 2 ]'

# layout: the automatic cut layout as JSON and drawn into PDF, SVG and PNG.
# The bench has 2x4 lumber (legs cut at 45 and 135 degrees, rails), a
# dowel and a plywood seat.
"$cli" --data-dir "$work_dir/data" --language ja layout "$data/bench.dtz" \
    --rules "$data/bench.rules" --kerf 2 --spacing 120 --json --pdf "$work_dir/layout.pdf" \
    --svg "$work_dir/layout.svg" --png "$work_dir/layout.png" \
    >"$work_dir/layout.json" 2>"$work_dir/layout.err"
status=$?
check "layout exits 0" '[ $status -eq 0 ]'
check "layout writes nothing to stderr" '[ ! -s "$work_dir/layout.err" ]'
check "layout prints the counters and tables of the placed layout" \
    'python3 - "$work_dir/layout.json" <<"EOF"
import json, sys
d = json.load(open(sys.argv[1]))
assert (d["stockCount"], d["highestStock"], d["layoutCount"]) == (4, 4, 8), d["stockCount"]
assert [s["materialName"] for s in d["stocks"]] == ["2x4材 6F", "2x4材 6F", "丸棒 24mm", "合板 12mm"]
assert all(p["y"] != -1000 for p in d["layoutParts"])
rows = d["stockRows"]
assert rows[1]["top"] - rows[0]["bottom"] == 70  # spacing 120: same material 120 / 2 + 10
assert rows[2]["top"] - rows[1]["bottom"] == 130  # another material: 120 + 10
assert d["stocks"][0]["remaining"] == 1820 - max(p["x"] + p["length"] for p in d["layoutParts"] if p["stock"] == 0)
shared = 0
for stock in range(2):
    pieces = sorted((p for p in d["layoutParts"] if p["stock"] == stock), key=lambda p: p["x"])
    for before, after in zip(pieces, pieces[1:]):
        if after["sharedCut"]:  # the 45-degree run of 89 is cut once
            shared += 1
            assert after["x"] == before["x"] + before["length"] - 89 + 2, after
        else:  # kerf 2 between square cuts
            assert after["x"] == before["x"] + before["length"] + 2, after
assert shared == 1
EOF'
check "layout --pdf writes a PDF file" '[ "$(head -c 5 "$work_dir/layout.pdf")" = "%PDF-" ]'
check "layout --svg writes an SVG image" 'grep -q "<svg" "$work_dir/layout.svg"'
check "layout --png writes a PNG image" \
    'python3 -c "import sys; assert open(sys.argv[1], \"rb\").read(8) == b\"\\x89PNG\\r\\n\\x1a\\n\"" \
"$work_dir/layout.png"'

# The printed pages: every page in the PDF, one page as an image.
"$cli" --data-dir "$work_dir/data" --language ja layout "$data/bench.dtz" \
    --rules "$data/bench.rules" --pdf "$work_dir/pages.pdf" --png "$work_dir/page2.png" \
    --page 2 --scheme bw --scheme pattern >/dev/null 2>"$work_dir/err"
status=$?
check "layout --pdf --png --page exits 0 quietly" '[ $status -eq 0 ] && [ ! -s "$work_dir/err" ]'
check "layout --pdf writes the two printed pages" \
    '[ "$(pdfinfo "$work_dir/pages.pdf" | sed -n "s/^Pages: *//p")" = 2 ]'
check "the PDF text reads back as drawn, title, material list and total" \
    'pdftotext "$work_dir/pages.pdf" "$work_dir/pages.txt" &&
grep -q "木取り図" "$work_dir/pages.txt" && ! grep -q "⽊" "$work_dir/pages.txt" &&
grep -q "Page:2/2" "$work_dir/pages.txt" && grep -q "＠2,980" "$work_dir/pages.txt" &&
grep -q "材料代合計" "$work_dir/pages.txt"'
check "layout --png --page writes a page image" \
    'python3 -c "import sys; assert open(sys.argv[1], \"rb\").read(8) == b\"\\x89PNG\\r\\n\\x1a\\n\"" \
"$work_dir/page2.png"'
"$cli" --data-dir "$work_dir/data" --language en layout "$data/bench.dtz" \
    --rules "$data/bench.rules" --portrait --print-width 899 --pdf "$work_dir/portrait.pdf" \
    >/dev/null 2>&1
check "layout --portrait writes upright pages" \
    'pdfinfo "$work_dir/portrait.pdf" | grep -q "Page size: *595.* x 842"'
"$cli" --data-dir "$work_dir/data" layout "$data/bench.dtz" --rules "$data/bench.rules" \
    --png "$work_dir/page9.png" --page 9 >/dev/null 2>"$work_dir/err"
status=$?
check "layout --page beyond the last page exits 1 naming the page count, writing nothing" \
    '[ $status -eq 1 ] && grep -q "has 2 page" "$work_dir/err" && [ ! -e "$work_dir/page9.png" ]'

"$cli" --data-dir "$work_dir/data" layout "$data/shelf.dtz" --rules "$data/shelf.rules" \
    >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "layout without files prints the JSON" \
    '[ $status -eq 0 ] && python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d[\"stockCount\"] == 1 and d[\"layoutParts\"][0][\"x\"] == 0" "$work_dir/out"'

"$cli" --data-dir "$work_dir/data" layout "$work_dir/missing.dtz" --pdf "$work_dir/missing.pdf" \
    >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "layout of a missing work exits 1 and writes nothing" \
    '[ $status -eq 1 ] && grep -q "missing.dtz" "$work_dir/err" && [ ! -e "$work_dir/missing.pdf" ]'

"$cli" --data-dir "$work_dir/data" layout "$data/shelf.dtz" --rules "$data/shelf.rules" \
    --png "$work_dir/no folder/layout.png" >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "layout into a missing folder exits 1 naming the file" \
    '[ $status -eq 1 ] && grep -q "no folder/layout.png" "$work_dir/err"'

"$cli" layout "$data/shelf.dtz" --kerf 9 >/dev/null 2>&1
check "a kerf beyond 5 mm exits 2" '[ $? -eq 2 ]'

# layout --optimize: the optimizing placement after the automatic one, with
# what it saved and the cut sequence of the boards.
"$cli" --data-dir "$work_dir/data" layout "$data/bench.dtz" --rules "$data/bench.rules" \
    --kerf 2 --optimize --time-limit 5 --cuts --json --png "$work_dir/optimized.png" \
    >"$work_dir/optimized.json" 2>"$work_dir/optimized.err"
status=$?
check "layout --optimize exits 0 and writes nothing to stderr" \
    '[ $status -eq 0 ] && [ ! -s "$work_dir/optimized.err" ]'
check "layout --optimize lays every part on no more stocks, and lists the cuts" \
    'python3 - "$work_dir/optimized.json" <<"EOF"
import json, sys
d = json.load(open(sys.argv[1]))
o = d["optimization"]
assert o["sheetsAfter"] <= o["sheetsBefore"] and o["lumberAfter"] <= o["lumberBefore"], o
assert d["layoutCount"] == 8 and all(p["y"] != -1000 for p in d["layoutParts"])
boards = [i for i, s in enumerate(d["stocks"]) if s["materialName"] == "合板 12mm"]
cuts = d["cuts"]
assert cuts and {c["sheet"] for c in cuts} <= set(boards), cuts
for sheet in boards:
    orders = [c["order"] for c in cuts if c["sheet"] == sheet]
    assert orders == list(range(1, len(orders) + 1)), orders
first = cuts[0]
assert first["stage"] == 1 and first["direction"] in ("horizontal", "vertical")
assert set(first) == {"sheet", "order", "stage", "direction", "position", "start", "length", "trim"}
EOF'
check "layout --optimize --png writes a PNG image" \
    'python3 -c "import sys; assert open(sys.argv[1], \"rb\").read(4) == b\"\x89PNG\"" \
"$work_dir/optimized.png"'

"$cli" layout "$data/shelf.dtz" --time-limit 2 >/dev/null 2>&1
check "--time-limit without --optimize exits 2" '[ $? -eq 2 ]'

# render: the work drawn through the 3D engine; resize reads sizes from the meshes.
"$cli" --data-dir "$work_dir/data" resize "$data/shelf.dtz" --rules "$data/shelf.rules" \
    --size 700 300 40 >"$work_dir/resized.json" 2>/dev/null
check "resize gives the typed width and the part follows it" \
    'python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d[\"workSize\"][0] == 700 and d[\"parts\"][0][\"length\"] == 700" "$work_dir/resized.json"'
for view in front top right; do
    "$cli" --data-dir "$work_dir/data" render "$data/bench.dtz" --rules "$data/bench.rules" \
        --view "$view" --image 200 150 --png "$work_dir/$view.png" 2>"$work_dir/render.err"
    status=$?
    check "render --view $view exits 0 and writes a 200 x 150 PNG" \
        '[ $status -eq 0 ] && python3 -c "import struct,sys; b=open(sys.argv[1], \"rb\").read(24); \
assert b[:8] == b\"\\x89PNG\\r\\n\\x1a\\n\" and struct.unpack(\">II\", b[16:24]) == (200, 150)" \
"$work_dir/$view.png"'
done
check "the three views differ" \
    '! cmp -s "$work_dir/front.png" "$work_dir/top.png" && ! cmp -s "$work_dir/front.png" "$work_dir/right.png"'
"$cli" --data-dir "$work_dir/data" render "$data/bench.dtz" --rules "$data/bench.rules" \
    --wireframe --see-through --by-type --image 200 150 --png "$work_dir/options.png" 2>/dev/null
check "render options change the picture" \
    '[ $? -eq 0 ] && ! cmp -s "$work_dir/front.png" "$work_dir/options.png"'
"$cli" --data-dir "$work_dir/data" render "$data/bench.dtz" --png "$work_dir/no folder/x.png" \
    >/dev/null 2>"$work_dir/err"
check "render into a missing folder exits 1 naming the file" \
    '[ $? -eq 1 ] && grep -q "no folder/x.png" "$work_dir/err"'
"$cli" render "$data/bench.dtz" --view bottom --png "$work_dir/x.png" >/dev/null 2>&1
check "an unknown view exits 2" '[ $? -eq 2 ]'

# drawing: the dimension drawing's printed sheet with the work's own
# dimension lines (a front-view width and a top-view depth) and header.
"$cli" --data-dir "$work_dir/data" --language ja drawing "$data/shelf-drawing.dtz" \
    --rules "$data/shelf.rules" >"$work_dir/drawing.json" 2>"$work_dir/drawing.err"
check "drawing without files prints the views and the dimension lines as JSON" \
    '[ $? -eq 0 ] && python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d[\"dimensionCount\"] == 2; assert [l[\"value\"] for l in d[\"dimensionLines\"]] == [600, 89]; \
assert [v[\"window\"][\"width\"] for v in d[\"views\"]] == [660, 660, 660]; \
assert [v[\"snapPoints\"] for v in d[\"views\"]] == [4, 4, 4]; \
assert d[\"WorkHeader\"][\"author\"] == \"山田\"" "$work_dir/drawing.json"'
"$cli" --data-dir "$work_dir/data" --language ja drawing "$data/shelf-drawing.dtz" \
    --rules "$data/shelf.rules" --pdf "$work_dir/drawing.pdf" --svg "$work_dir/drawing.svg" \
    --png "$work_dir/drawing.png" >"$work_dir/out" 2>"$work_dir/drawing.err"
status=$?
check "drawing exits 0 and writes the sheet as PDF, SVG and a 1754 x 1240 PNG" \
    '[ $status -eq 0 ] && [ ! -s "$work_dir/out" ] && head -c 5 "$work_dir/drawing.pdf" | grep -q "%PDF-" && \
grep -q "<svg" "$work_dir/drawing.svg" && python3 -c "import struct,sys; b=open(sys.argv[1], \"rb\").read(24); \
assert struct.unpack(\">II\", b[16:24]) == (1754, 1240)" "$work_dir/drawing.png"'
if command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null; then
    check "the PDF is one A4 landscape page" \
        'pdfinfo "$work_dir/drawing.pdf" | grep -Eq "^Pages: +1$" && \
pdfinfo "$work_dir/drawing.pdf" | grep -Eq "^Page size: +(842|841.89) x (595|595.28) pts \(A4\)"'
    # The text map of the PDF gives some ideographs as the radicals that
    # share their glyphs; the compatibility form brings them back.
    check "the PDF's text holds the heading, the print date, the author, the notes and the values" \
        'pdftotext "$work_dir/drawing.pdf" - | python3 -c "import sys, unicodedata, datetime; \
t = unicodedata.normalize(\"NFKC\", sys.stdin.read()); \
want = [\"小さな棚\", \"作成日: \" + datetime.date.today().strftime(\"%Y/%m/%d\"), \"作成者: 山田\", \
\"ビスは35mm\", \"600.0\", \"89.0\", \"簡単木工作図ツール\"]; \
missing = [w for w in want if w not in t]; assert not missing, (missing, t)"'
else
    echo "skipped: the PDF's pages and text (pdfinfo and pdftotext are not installed)"
fi
"$cli" --data-dir "$work_dir/data" drawing "$data/shelf-drawing.dtz" --rules "$data/shelf.rules" \
    --pdf "$work_dir/no folder/x.pdf" >/dev/null 2>"$work_dir/err"
check "drawing into a missing folder exits 1 naming the file" \
    '[ $? -eq 1 ] && grep -q "no folder/x.pdf" "$work_dir/err"'

# A shipped sample shown at a typed size: the width follows, a height above the
# work's limit is clamped with a message, and the shelves repeat to fill it.
samples="$(cd "$(dirname "$0")/../../data/samples" && pwd)"
"$cli" --data-dir "$work_dir/data" show "$samples/ST_bookshelf.dtz" \
    --rules "$samples/def/ST_bookshelf.dtz._" --size 800 2000 305.5 \
    >"$work_dir/sample.json" 2>"$work_dir/sample.err"
check "show --size on a shipped sample clamps the height to its limit" \
    '[ $? -eq 0 ] && grep -q "height 2000 mm" "$work_dir/sample.err"'
check "the sample follows the typed width and repeats its shelves up to the limit" \
    'python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
assert d[\"workSize\"][:2] == [800, 1800], d[\"workSize\"]; \
assert d[\"partCount\"] - d[\"openedPartCount\"] >= 4" "$work_dir/sample.json"'

# A fresh account: a home folder without Documents, no --data-dir, no --rules.
# The sample's rules are found in def/ beside it, and the command writes
# nothing at all: the home and the working folder stay empty.
fresh_home="$work_dir/fresh-home"
fresh_cwd="$work_dir/fresh-cwd"
mkdir -p "$fresh_home" "$fresh_cwd"
(cd "$fresh_cwd" && env -u XDG_CONFIG_HOME HOME="$fresh_home" "$cli" --language en show \
    "$samples/ST_bookshelf.dtz" --size 900 1500 305.5 >"$work_dir/fresh.json" 2>"$work_dir/fresh.err")
status=$?
check "show on a fresh home finds the sample's rules beside it and resizes" \
    '[ $status -eq 0 ] && [ ! -s "$work_dir/fresh.err" ] && python3 -c "import json,sys; \
d=json.load(open(sys.argv[1])); assert d[\"workSize\"] == [900, 1500, 305.5], d[\"workSize\"]" \
"$work_dir/fresh.json"'
check "show on a fresh home writes nothing, in the home or the working folder" \
    '[ -z "$(ls -A "$fresh_home" "$fresh_cwd" | grep -v :)" ]'

# show, render and layout leave the data folder as they found it.
mkdir -p "$work_dir/kept/data/def"
cp "$samples/def/ST_wall_shelf.dtz._" "$work_dir/kept/data/def/"
(cd "$work_dir/kept" && find . -exec ls -ld --time-style=+%s.%N {} + | sort) >"$work_dir/before"
"$cli" --data-dir "$work_dir/kept" show "$samples/ST_bookshelf.dtz" >/dev/null 2>&1
"$cli" --data-dir "$work_dir/kept" layout "$samples/ST_wall_shelf.dtz" >/dev/null 2>&1
"$cli" --data-dir "$work_dir/kept" render "$samples/CH_stool.dtz" --png "$work_dir/kept-stool.png" \
    >/dev/null 2>&1
(cd "$work_dir/kept" && find . -exec ls -ld --time-style=+%s.%N {} + | sort) >"$work_dir/after"
check "show, layout and render leave the data folder unchanged" \
    'cmp -s "$work_dir/before" "$work_dir/after" && [ -s "$work_dir/kept-stool.png" ]'

# --size on a work whose rules cannot be found: nothing could change.
mkdir -p "$work_dir/lone"
cp "$samples/ST_bookshelf.dtz" "$work_dir/lone/"
"$cli" --data-dir "$work_dir/empty" --language en show "$work_dir/lone/ST_bookshelf.dtz" \
    --size 900 1500 305.5 >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "--size without rules exits 1 with one clear line and no JSON" \
    '[ $status -eq 1 ] && [ "$(wc -l <"$work_dir/err")" -eq 1 ] && grep -q "no rule file" "$work_dir/err" && [ ! -s "$work_dir/out" ]'
"$cli" --data-dir "$work_dir/empty" show "$work_dir/lone/ST_bookshelf.dtz" >/dev/null 2>"$work_dir/err"
check "without rules and without --size the work still shows" '[ $? -eq 0 ] && [ ! -s "$work_dir/err" ]'

# A clamped size warns; --strict turns the warning into a failure.
"$cli" --data-dir "$work_dir/empty" --language en show "$samples/ST_bookshelf.dtz" \
    --size 900 5000 305.5 >/dev/null 2>"$work_dir/err"
check "a clamped size warns with the range in mm and exits 0" \
    '[ $? -eq 0 ] && grep -q "^hozokko-cli: height 5000 mm is outside the work.s range [0-9.]*\.\.[0-9.]* mm; using [0-9.]* mm$" "$work_dir/err"'
"$cli" --data-dir "$work_dir/empty" --language en show "$samples/ST_bookshelf.dtz" \
    --size 900 5000 305.5 --strict >"$work_dir/out" 2>"$work_dir/err"
check "--strict makes a clamped size exit 1" '[ $? -eq 1 ] && [ ! -s "$work_dir/out" ]'
"$cli" --data-dir "$work_dir/empty" --language ja show "$samples/ST_bookshelf.dtz" \
    --size 900 5000 305.5 >/dev/null 2>"$work_dir/err"
check "the clamp warning follows --language ja" 'grep -q "^hozokko-cli: 高さ 5000 mm" "$work_dir/err"'

# Bad input: a file that holds no work, a size that is no size.
head -c 4096 /dev/urandom >"$work_dir/noise.dtz"
for command in "show" "render --png $work_dir/noise.png" "layout --pdf $work_dir/noise.pdf"; do
    "$cli" --data-dir "$work_dir/empty" --language en $command "$work_dir/noise.dtz" \
        >"$work_dir/out" 2>"$work_dir/err"
    status=$?
    check "$command of a file that holds no work exits 1 with one line naming it" \
        '[ $status -eq 1 ] && [ "$(wc -l <"$work_dir/err")" -eq 1 ] && grep -q "noise.dtz" "$work_dir/err" && [ ! -s "$work_dir/out" ] && [ ! -e "$work_dir/noise.png" ] && [ ! -e "$work_dir/noise.pdf" ]'
    check "... in English only" '! LC_ALL=C grep -q -P "[^\x00-\x7f]" "$work_dir/err"'
done
"$cli" --data-dir "$work_dir/empty" --language en show "$samples/ST_bookshelf.dtz" \
    --size 0 1 1 >"$work_dir/out" 2>"$work_dir/err"
status=$?
check "--size 0 exits 1 with a short line naming millimetres" \
    '[ $status -eq 1 ] && [ "$(wc -c <"$work_dir/err")" -lt 120 ] && grep -q "greater than 0" "$work_dir/err"'
check "nothing was written to the named data folder" '[ ! -e "$work_dir/empty" ]'

# The examples of --help run as written from the repository folder (the
# program path and /tmp/ stand for this build's and this test's own).
repo="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$work_dir/example-home"
"$cli" --help | sed -n 's|^  build/src/cli/hozokko-cli ||p' >"$work_dir/examples"
check "--help shows examples" '[ "$(wc -l <"$work_dir/examples")" -ge 4 ]'
while read -r example; do
    (cd "$repo" && export HOME="$work_dir/example-home" && eval "\"\$cli\" ${example//\/tmp\//$work_dir/}" \
        >/dev/null 2>"$work_dir/example.err")
    status=$?
    check "the --help example runs: $example" '[ $status -eq 0 ] && [ ! -s "$work_dir/example.err" ]'
done <"$work_dir/examples"
check "the examples wrote what they name" '[ -s "$work_dir/stool.png" ] && [ -s "$work_dir/cut-layout.pdf" ]'

# Every shipped sample resized to its smallest and its largest size: the work
# takes the typed size and stays centred on 7500.
for work in "$samples"/*.dtz; do
    name="$(basename "$work")"
    rules="$samples/def/$name._"
    "$cli" --data-dir "$work_dir/data" show "$work" --rules "$rules" >"$work_dir/limits.json" 2>/dev/null
    for end in min max; do
        size="$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
print(' '.join(str(c[sys.argv[2]] / 10) for c in d['sizeControls']))" "$work_dir/limits.json" "$end")"
        "$cli" --data-dir "$work_dir/data" resize "$work" --rules "$rules" --size $size \
            >"$work_dir/resized.json" 2>"$work_dir/resized.err"
        check "$name at its $end size ($size) takes that size and stays centred" \
            '[ $? -eq 0 ] && python3 -c "import json,sys; d=json.load(open(sys.argv[1])); \
want=[float(v) for v in sys.argv[2].split()]; \
assert all(abs(a - b) <= 0.05 for a, b in zip(d[\"workSize\"], want)), (d[\"workSize\"], want); \
pts=[c for p in d[\"parts\"] if not p[\"deleted\"] for c in p[\"corners\"]]; \
assert all(abs((min(q[k] for q in pts) + max(q[k] for q in pts)) / 2 - 7500) <= 0.05 for k in range(3))" \
"$work_dir/resized.json" "$size"'
    done
done

exit $((failures > 0))
