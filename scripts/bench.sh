#!/usr/bin/env bash
# Runs both benchmark programs of a build and prints one table: each
# benchmark's median wall time over three runs, its aim where it has one, and
# its ratio to its peer (BM_PeerX is the peer of BM_X: the same work drawn by
# Mesa's software OpenGL) where one exists.
#
#   scripts/bench.sh [BUILD_DIR] [FILTER]
#
# BUILD_DIR is build/ by default; FILTER (a benchmark regular expression)
# runs only the benchmarks it matches. The peers themselves are listed after
# the table. A build made before the peers existed gets its ratios from the
# peers of another build named by PEER_BUILD (e.g. PEER_BUILD=build
# scripts/bench.sh ../before/build). Run it on an otherwise idle machine:
# other work shows in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
filter="${2:-.}"
repetitions="${BENCH_REPETITIONS:-3}"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for program in hozokko_bench hozokko_qt_bench; do
    binary="$build/bench/$program"
    if [ ! -x "$binary" ]; then
        echo "$binary is missing: build it with ninja -C $build $program" >&2
        exit 1
    fi
    echo "running $program ..." >&2
    # The Qt benchmarks draw without a screen.
    QT_QPA_PLATFORM=offscreen "$binary" --benchmark_filter="$filter" \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_format=json --benchmark_out="$results/$program.json" \
        --benchmark_out_format=json >/dev/null
done

# The peers of another build, when this one has none.
if [ -n "${PEER_BUILD:-}" ] && ! "$build/bench/hozokko_bench" --benchmark_list_tests=true |
    grep -q '^BM_Peer'; then
    echo "running the peers of $PEER_BUILD ..." >&2
    "$PEER_BUILD/bench/hozokko_bench" --benchmark_filter='^BM_Peer' \
        --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_format=json --benchmark_out="$results/peers.json" \
        --benchmark_out_format=json >/dev/null
fi

python3 - "$results"/*.json <<'EOF'
import json
import sys

# The aims of one interactive step on the largest work (one frame at 60 Hz).
aims = {
    "BM_SceneRender999/solid0_wire1_seethrough2:0": 8,
    "BM_SceneRender999/solid0_wire1_seethrough2:1": 8,
    "BM_SceneRender999/solid0_wire1_seethrough2:2": 16,
    "BM_RenderPackedSeeThrough": 33,
    "BM_RenderPackedSolid": 8,
    "BM_WidthStep999PartsWithRepeats": 8,
    "BM_SceneQuickRebuild999": 4,
    "BM_DrawLayoutToImage": 30,
    "BM_DrawLayoutWindowView": 16,
    "BM_AutoPlace900SmallPanels": 50,
}
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

medians = {}
for path in sys.argv[1:]:
    with open(path) as f:
        try:
            runs = json.load(f)["benchmarks"]
        except (ValueError, KeyError):
            continue  # a program none of whose benchmarks the filter matched
        for run in runs:
            # The median of the repetitions, or the one run when there is one.
            single = run.get("run_type") == "iteration" and run.get("repetitions", 1) <= 1
            if (run.get("aggregate_name") != "median" and not single) or run.get("error_occurred"):
                continue
            name = run.get("run_name", run["name"]).removesuffix("/real_time")
            medians[name] = run["real_time"] * to_ms[run.get("time_unit", "ns")]

def peer_of(name):
    return "BM_Peer" + name.removeprefix("BM_")

def ms(value):
    return f"{value:.3g} ms" if value < 100 else f"{value:.0f} ms"

rows = [(name, value) for name, value in medians.items() if not name.startswith("BM_Peer")]
width = max([len(name) for name in medians] + [len("benchmark")])
print(f"{'benchmark':<{width}}  {'median':>10}  {'aim':>8}  {'ratio to peer':>13}")
print("-" * (width + 39))
for name, value in rows:
    aim = f"< {aims[name]} ms" if name in aims else ""
    peer = medians.get(peer_of(name))
    ratio = f"{value / peer:.2f}" if peer else ""
    print(f"{name:<{width}}  {ms(value):>10}  {aim:>8}  {ratio:>13}")
peers = [(name, value) for name, value in medians.items() if name.startswith("BM_Peer")]
if peers:
    print()
    print("peers (Mesa llvmpipe):")
    for name, value in peers:
        print(f"{name:<{width}}  {ms(value):>10}")
EOF
