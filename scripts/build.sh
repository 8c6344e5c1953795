#!/usr/bin/env bash
# Configures (once) and builds everything in ./build, or the targets named
# (scripts/build.sh --target NAME ...). MARBLEWEFT_WERROR=ON (CI) makes
# compiler warnings errors; MARBLEWEFT_JOBS caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARBLEWEFT_WERROR="${MARBLEWEFT_WERROR:-OFF}"
fi
cmake --build build -j"${MARBLEWEFT_JOBS:-$(nproc)}" "$@"
