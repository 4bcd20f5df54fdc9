#!/usr/bin/env bash
# Sets up what is missing, builds everything with the sanitizers (a compiler warning fails
# each build: the tests', the package's and the fuzz targets') and runs every test, then
# the fuzz targets: each over its corpora and saved crash inputs, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh --tests
# The browser checks' node packages, again whenever the lock file names others.
if [ -f tests/browser/package.json ] && { [ ! -f tests/browser/node_modules/.package-lock.json ] ||
   [ tests/browser/package-lock.json -nt tests/browser/node_modules/.package-lock.json ]; }; then
  (cd tests/browser && npm ci --no-audit --no-fund --silent)
fi
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSTELVANE_SANITIZE=ON -DSTELVANE_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 300

# The Debian package, from a release build folder of its own: without the tests and the
# benchmarks it builds only what the package installs (the program, its program folder,
# the icons), then checked whole.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DSTELVANE_TESTS=OFF -DSTELVANE_BENCH=OFF -DSTELVANE_WERROR=ON >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/stelvane_*.deb
(cd build-package && cpack -G DEB >/dev/null)
bash scripts/check-package.sh build-package/stelvane_*.deb

# The fuzz targets need clang: a second build folder holding only the libraries they link.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELVANE_SANITIZE=ON \
  -DSTELVANE_FUZZ=ON -DSTELVANE_TESTS=OFF -DSTELVANE_BENCH=OFF -DSTELVANE_WERROR=ON >/dev/null
cmake --build build-fuzz --target fuzzers -j"$(nproc)"
ctest --test-dir build-fuzz -j"$(nproc)" --output-on-failure --timeout 300
