#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it: ./run.sh [project.KTV]
set -euo pipefail
# A relative project path names a file of the folder the script was started from, so it
# is made absolute before the script moves to its own folder. The program joins its
# arguments with blanks into one path: only the first one starts it.
args=("$@")
if [ ${#args[@]} -gt 0 ] && [ -n "${args[0]}" ] && [ "${args[0]#/}" = "${args[0]}" ] &&
   ! [[ "${args[0]}" =~ ^[A-Za-z]: ]]; then
  args[0]="$PWD/${args[0]}"
fi
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSTELVANE_TESTS=OFF -DSTELVANE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target stelvane program_folder
exec build/bin/stelvane "${args[@]}"
