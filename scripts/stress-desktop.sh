#!/usr/bin/env bash
# Runs the desktop and browser tests (ctest labels "desktop" and "browser") N times while a
# CPU burner keeps twice the machine's cores busy, and reports every failure: a test that
# waits for time instead of the state it needs fails here sooner or later.
#   scripts/stress-desktop.sh N [build folder, build-test by default] [ctest arguments...]
# The build folder is a test build (./test.sh makes build-test). The cores are those the
# script may run on (`taskset -c 0-3 scripts/stress-desktop.sh 20` keeps it to four, burners
# and tests alike). Ends with status 1 when a round had a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:?usage: scripts/stress-desktop.sh N [build folder] [ctest arguments...]}"
build="${2:-build-test}"
shift $(( $# >= 2 ? 2 : 1 ))
[ -f "$build/CTestTestfile.cmake" ] || { echo "no test build in $build (run ./test.sh first)" >&2; exit 2; }

cores="$(nproc)"
burners=()
stop_burners() {
  for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${burners[@]}"; do wait "$pid" 2>/dev/null || true; done
  burners=()
}
trap stop_burners EXIT
trap 'exit 130' INT TERM
for _ in $(seq $((2 * cores))); do
  yes >/dev/null &
  burners+=($!)
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
logs="$(mktemp -d)"
failed_rounds=0
echo "$rounds rounds of the desktop and browser tests beside ${#burners[@]} burners on $cores cores; logs in $logs"
for round in $(seq "$rounds"); do
  log="$logs/round-$round.log"
  start=$SECONDS
  if ctest --test-dir "$build" -L 'desktop|browser' -j"$cores" --output-on-failure --timeout 900 "$@" \
       >"$log" 2>&1; then
    echo "round $round: passed ($((SECONDS - start)) s, load $(cut -d' ' -f1 /proc/loadavg))"
  else
    failed_rounds=$((failed_rounds + 1))
    echo "round $round: FAILED ($((SECONDS - start)) s, load $(cut -d' ' -f1 /proc/loadavg)), see $log"
    sed -n '/The following tests FAILED/,$p' "$log" | grep -v '^Errors while running' || tail -20 "$log"
  fi
done
echo "$((rounds - failed_rounds)) of $rounds rounds passed"
[ "$failed_rounds" -eq 0 ]
