#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]   explores each target for that time (default 60 seconds,
#                                            every target), going on from what earlier runs learned
#        fuzz/run.sh --runs N [TARGET...]    the short run of ./test: N inputs per target, mutated
#                                            from a fixed seed, starting from the seeds and the
#                                            regressions only, so that a run that passed passes again
#                                            on the same code (finding new faults is the long runs' job)
# The seeds (made afresh from the test fixtures by fuzz/make_corpus.sh) and the inputs that once
# failed, fuzz/regressions/<target>/, stay as they are; what an exploring run learns goes to
# fuzz-out/<target>/corpus/, and a crash, leak or hang to fuzz-out/<target>/ as crash-*, leak-* or
# timeout-* (rerun one with: build-fuzz/fuzz/<target> fuzz-out/<target>/crash-...). A crash found
# is fixed, and the input kept in fuzz/regressions/<target>/.
# PW_FUZZ_BUILD names another build folder; PW_FUZZ_JOBS runs that many targets side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
runs=""
if [ $# -gt 1 ] && [ "$1" = --runs ] && [[ $2 =~ ^[0-9]+$ ]]; then
  runs=$2
  shift 2
elif [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_dia_convert fuzz_blocks_readers fuzz_options_ini fuzz_npc_lists fuzz_edit_sequence
  fuzz_list_check
  fuzz_daedalus_import fuzz_mod_check fuzz_play)
build=${PW_FUZZ_BUILD:-build-fuzz}
jobs=${PW_FUZZ_JOBS:-1}
# The file targets save through fsync; on a RAM disk that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPW_BUILD_FUZZ=ON -DPW_BUILD_EDITOR=OFF -DPW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

fuzz/make_corpus.sh fuzz-out/seeds

# Without address randomisation where the system allows it (util-linux's setarch).
same_addresses=(setarch "$(uname -m)" -R)
"${same_addresses[@]}" true 2>/dev/null || same_addresses=()

run_one() {
  local target=$1 out=fuzz-out/$1
  mkdir -p "$out/corpus"
  # Exploring: as long as given, on from the corpus of earlier runs. Short: a fixed seed and number of
  # inputs, and no corpus but the committed one (what it learns goes to a folder emptied first, and
  # is not read back while it runs).
  local learned=$out/corpus
  local how=(-max_total_time="$seconds")
  local what="${seconds} s"
  local start=()
  if [ -n "$runs" ]; then
    learned=$out/short
    rm -rf "$learned"
    mkdir -p "$learned"
    # The same inputs every time: the values the code compares (addresses among them, and the names
    # of temporary files) do not feed the mutations, and the addresses stay the same from run to run.
    how=(-runs="$runs" -seed=1 -reload=0 -use_cmp=0 -use_memmem=0)
    what="$runs inputs from seed 1"
    start=("${same_addresses[@]}")
  fi
  # Inputs that once failed are run again first.
  local regressions=""
  [ -d "fuzz/regressions/$target" ] && regressions="fuzz/regressions/$target"
  local dict=""
  case $target in
    fuzz_dia_convert | fuzz_blocks_readers | fuzz_list_check) dict=-dict=fuzz/dia.dict ;;
    fuzz_options_ini) dict=-dict=fuzz/options_ini.dict ;;
    fuzz_daedalus_import | fuzz_mod_check | fuzz_play) dict=-dict=fuzz/daedalus.dict ;;
  esac
  echo "== $target: $what"
  # -timeout: one input taking longer is a hang; -rss_limit_mb: memory that grows without bound.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "${start[@]}" "$build/fuzz/$target" "${how[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$out/" $dict "$learned" "fuzz-out/seeds/$target" $regressions \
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
