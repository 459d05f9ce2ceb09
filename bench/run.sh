#!/usr/bin/env bash
# Builds a release build with the benchmarks and prints the figures: Google Benchmark for the core
# routines, then timings of loading, saving and converting large generated lists.
# Usage: bench/run.sh [--quick]     (PW_BENCH_RUNS=N sets the runs per median, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build-essential cmake qt6-base-dev libgl-dev libqscintilla2-qt6-dev libbenchmark-dev python3 time \
  libgraphviz-dev

build=build-bench
work=bench-out
mkdir -p "$work"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPW_BUILD_BENCH=ON -DPW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ "${1:-}" != "--quick" ]; then
  "$build/bench/plauderwerk-bench" --benchmark_filter='SearchNeedle|ExtractBetween|BlockLength|ConvertDialogueList|Check|VoiceScript' \
    --benchmark_min_time=0.2
fi
echo
echo "## Import of a 1 MB script (goal: under 100 ms)"
"$build/bench/plauderwerk-bench" --benchmark_filter='Import' --benchmark_min_time=0.5
python3 bench/figures.py "$build" "$work"
echo
echo "## Probelauf: the first menu of an NPC with 50 dialogues, and one choice (goal: first menu under 50 ms)"
"$build/bench/plauderwerk-bench" --benchmark_filter='Play' --benchmark_min_time=0.5
echo
echo "## Dialogue map as --map makes it: graph and DOT, Graphviz's layout, the drawing as SVG and PNG (goals: 60 dialogues under 0.5 s, 500 under 5 s)"
"$build/bench/plauderwerk-map-bench"
echo
"$build/bench/plauderwerk-map-view-bench" 3000
echo "## The mod's scripts: index of a generated mod of the game's size, check of a list against it"
"$build/bench/plauderwerk-mod-bench"
