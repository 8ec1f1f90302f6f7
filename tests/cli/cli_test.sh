#!/usr/bin/env bash
# The command-line tool as a script uses it: output, exit status, messages.
set -u
cli="$1"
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

exit $((failures > 0))
