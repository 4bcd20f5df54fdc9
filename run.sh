#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it: ./run.sh [project.KTV]
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTELVANE_TESTS=OFF -DSTELVANE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target stelvane program_folder
exec build/bin/stelvane "$@"
