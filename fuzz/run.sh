#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given time.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]     (default 60 seconds, every target)
# The seeds (made afresh from the test fixtures by fuzz/make_corpus.sh) and the inputs that once
# failed, fuzz/regressions/<target>/, stay as they are; what a run learns goes to fuzz-out/<target>/corpus/, and a crash, leak or hang
# to fuzz-out/<target>/ as crash-*, leak-* or timeout-* (rerun one with:
# build-fuzz/fuzz/<target> fuzz-out/<target>/crash-...).
# PW_FUZZ_BUILD names another build folder; PW_FUZZ_JOBS runs that many targets side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_dia_convert fuzz_blocks_readers fuzz_options_ini fuzz_npc_lists fuzz_edit_sequence
  fuzz_list_check
  fuzz_daedalus_import fuzz_play)
build=${PW_FUZZ_BUILD:-build-fuzz}
jobs=${PW_FUZZ_JOBS:-1}
# The file targets save through fsync; on a RAM disk that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPW_BUILD_FUZZ=ON -DPW_BUILD_EDITOR=OFF -DPW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

fuzz/make_corpus.sh fuzz-out/seeds

run_one() {
  local target=$1 out=fuzz-out/$1
  mkdir -p "$out/corpus"
  # Inputs that once failed are run again first.
  local regressions=""
  [ -d "fuzz/regressions/$target" ] && regressions="fuzz/regressions/$target"
  local dict=""
  case $target in
    fuzz_dia_convert | fuzz_blocks_readers | fuzz_list_check) dict=-dict=fuzz/dia.dict ;;
    fuzz_options_ini) dict=-dict=fuzz/options_ini.dict ;;
    fuzz_daedalus_import | fuzz_play) dict=-dict=fuzz/daedalus.dict ;;
  esac
  echo "== $target: ${seconds} s"
  # -timeout: one input taking longer is a hang; -rss_limit_mb: memory that grows without bound.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$out/" $dict "$out/corpus" "fuzz-out/seeds/$target" $regressions \
      >"$out/log" 2>&1 || { echo "!! $target failed, see $out/log"; tail -n 40 "$out/log"; return 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/log" | sed "s/^stat::/   $target: /"
}

failed=0
if [ "$jobs" -le 1 ]; then
  for t in "${targets[@]}"; do run_one "$t" || failed=1; done
else
  pids=()
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    run_one "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
fi
exit $failed
