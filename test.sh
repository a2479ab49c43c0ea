#!/usr/bin/env bash
# Builds every test with warnings as errors and runs the suite twice: once in a plain debug
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer. The benchmarks are built
# (so they keep compiling) but not run; run build/test/gummyslam_bench by hand.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGUMMYSLAM_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}
run_suite build/test
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DGUMMYSLAM_SANITIZE=ON -DGUMMYSLAM_BENCH=OFF
