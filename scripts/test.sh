#!/usr/bin/env bash
# Installs what is missing, builds everything (libraries, tools, tests, benchmarks, plug-in)
# in Release and runs every test; then builds the thread hand-over stress tests under
# ThreadSanitizer and runs them. Benchmarks are built here but never run. JOBS sets the number of
# parallel build and test jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVASKIRIN_BUILD_BENCH=ON -DVASKIRIN_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVASKIRIN_SANITIZE=thread
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j "$jobs" --timeout 900
