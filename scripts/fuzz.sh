#!/usr/bin/env bash
# The long fuzz run: builds the fuzz targets (clang, optimised, with the sanitizers) into
# build-fuzz/ or $FUZZ_BUILD
# and fuzzes each for SECONDS (default 600), at most JOBS targets at once (default 3), from
# its seed corpus, its checked-in corpus and its saved crash inputs. New inputs go to
# <build>/fuzz/work/<reader>/, crash inputs to <build>/fuzz/artifacts/<reader>/; a
# crash input worth keeping as a regression test goes to fuzz/crashes/<reader>/.
# Prints the number of runs of each target and fails when any target found a crash.
#   scripts/fuzz.sh [SECONDS] [JOBS] [READER...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute paths: opening a project makes its folder the current one.
root=$PWD
build=${FUZZ_BUILD:-build-fuzz}
seconds=${1:-600}
jobs=${2:-3}
shift $(( $# < 2 ? $# : 2 ))

CC=clang CXX=clang++ cmake -S . -B ${build} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVANE_SANITIZE=ON \
  -DSTELVANE_FUZZ=ON -DSTELVANE_TESTS=OFF -DSTELVANE_BENCH=OFF >/dev/null
cmake --build ${build} --target fuzzers -j"$(nproc)"

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for program in ${build}/fuzz/fuzz_*; do
    reader=${program##*/fuzz_}
    [ -f "$program" ] && [ -x "$program" ] && [ "$reader" != seeds ] && readers+=("$reader")
  done
fi

export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
logs=${build}/fuzz/logs
mkdir -p "$logs"
run() {
  local reader=$1
  local corpora=("$root"/${build}/fuzz/seeds/"$reader")
  for kept in "$root"/fuzz/corpus/"$reader" "$root"/fuzz/crashes/"$reader"; do
    [ -d "$kept" ] && corpora+=("$kept")
  done
  local max_len
  max_len=$(sed -n "s/^set(max_len_$reader \([0-9]*\))$/-max_len=\1/p" fuzz/CMakeLists.txt)
  local work=$root/${build}/fuzz/work/$reader artifacts=$root/${build}/fuzz/artifacts/$reader/
  mkdir -p "$work" "$artifacts"
  "$root"/${build}/fuzz/fuzz_"$reader" -rss_limit_mb=4096 -timeout=60 $max_len -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "${corpora[@]}" >"$logs/$reader.log" 2>&1
}

pids=()
names=()
for reader in "${readers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run "$reader" &
  pids+=($!)
  names+=("$reader")
done
failed=0
for k in "${!pids[@]}"; do
  reader=${names[$k]}
  if wait "${pids[$k]}"; then status=ok; else status=FOUND; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$reader.log" | tail -1)
  printf '%-16s %10s runs  %s\n' "$reader" "${runs:-?}" "$status"
done
exit $failed
