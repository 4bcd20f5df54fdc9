#!/usr/bin/env bash
# The long fuzz run: builds the fuzz targets (clang, optimised, with the sanitizers) into
# build-fuzz/ or $FUZZ_BUILD
# and fuzzes each for SECONDS (default 600), at most JOBS targets at once (default 3), from
# its seed corpus, its checked-in corpus and its saved crash inputs. New inputs go to
# <build>/fuzz/work/<reader>/, crash inputs to <build>/fuzz/artifacts/<reader>/; a
# crash input worth keeping as a regression test goes to fuzz/crashes/<reader>/.
# Prints the number of runs of each target; fails when a target left a crash input (a
# finding) or ended badly without one (an error of the run, named as such).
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

# Each target's end is collected as it comes (wait -n -p), by the process id this script
# started it under; a `jobs` poll or a wait on an id whose child was already reaped could
# meet a reused id and report another process's status.
declare -A running=() status=()
collect() {
  local pid=""
  wait -n -p pid "${!running[@]}" && code=0 || code=$?
  [ -n "$pid" ] || return 0
  status[${running[$pid]}]=$code
  unset "running[$pid]"
}
for reader in "${readers[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do collect; done
  # Crash inputs already there are earlier findings, not this run's.
  find "$root/${build}/fuzz/artifacts/$reader" -maxdepth 1 -type f 2>/dev/null | sort >"$logs/$reader.before" || true
  run "$reader" &
  running[$!]=$reader
done
while [ ${#running[@]} -gt 0 ]; do collect; done

# A finding is a crash input left by this run (crash-, leak-, timeout- or oom- file); a
# target that ended badly without one is an error of the run, shown with its log.
failed=0
for reader in "${readers[@]}"; do
  artifacts=$root/${build}/fuzz/artifacts/$reader
  found=$(comm -13 "$logs/$reader.before" <(find "$artifacts" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
    -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null | sort) | wc -l)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$reader.log" | tail -1)
  if [ "$found" -gt 0 ]; then
    state="FOUND ($found input(s) in $artifacts)"; failed=1
  elif [ "${status[$reader]:-1}" -ne 0 ]; then
    state="ERROR (exit ${status[$reader]:-?}, see $logs/$reader.log)"; failed=1
  else
    state=ok
  fi
  printf '%-16s %10s runs  %s\n' "$reader" "${runs:-?}" "$state"
done
exit $failed
