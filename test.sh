#!/usr/bin/env bash
# Sets up what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
if [ -f tests/browser/package.json ] && [ ! -d tests/browser/node_modules ]; then
  (cd tests/browser && npm ci --no-audit --no-fund --silent)
fi
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTELVANE_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 300
