#!/usr/bin/env bash
# Builds every test with warnings as errors and runs the suite twice: once in a plain debug
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, with short fuzz runs of
# the save reader and the template loader between the two. The plain build's test programs
# also run once each with their tests in a random order. The benchmarks are built (so they
# keep compiling) but not run; run build/test/gummyslam_bench by hand.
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
# One long session in the plain build: 500 seeded runs of one hero on one game, the objects in
# play, tasks and listeners checked from the third run on (about two minutes; bounded to six,
# after which the session ends with the run under way). The hero is one whose specials place
# effects often. It prints its counts.
GUMMYSLAM_ASSETS="$PWD/assets" GUMMYSLAM_SOAK_RUNS=500 GUMMYSLAM_SOAK_SESSION_RUNS=500 GUMMYSLAM_SOAK_SECONDS=360 \
  GUMMYSLAM_SOAK_HERO=dovadivuv \
  build/test/test_app --gtest_filter='Styles/PilotSoakTest.EveryRunEndsCleanAndLeavesNothingBehind/Seeded' \
  --gtest_brief=1
# ctest runs each test in a process of its own, which hides a test that only passes because
# of what an earlier one left behind (or fails because of it). So every test program also runs
# whole, once, in a shuffled order. A failure does not stop the rest of the command; it is
# listed at the end with the seed that reproduces it (--gtest_shuffle --gtest_random_seed=N).
shuffle_failures=()
for program in build/test/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  log="$program.shuffled.log"
  if GUMMYSLAM_ASSETS="$PWD/assets" "$program" --gtest_shuffle >"$log" 2>&1; then
    echo "$(basename "$program"): passed in a shuffled order"
  else
    seed=$(sed -n 's/.*Randomizing tests. orders with a seed of \([0-9]*\).*/\1/p' "$log" | head -1)
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sed 's/ (.*//' | sort -u || true
    shuffle_failures+=("$(basename "$program") (seed ${seed:-unknown}, log $log)")
  fi
done
# A short fuzz run of the save reader (clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer) over the seeds checked in: a minute or 200,000 inputs, whichever
# comes first. Any crash, hang, leak or sanitizer report fails the test command; the input that
# caused it is left in build/fuzz/. It runs before the last suite, whose summary closes the output.
fuzz_dir=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUMMYSLAM_FUZZ=ON \
  -DGUMMYSLAM_TESTS=OFF -DGUMMYSLAM_BENCH=OFF
cmake --build "$fuzz_dir" -j "$jobs" --target save_reader_fuzz template_loader_fuzz
rm -rf "$fuzz_dir/corpus"
mkdir -p "$fuzz_dir/corpus"
"$fuzz_dir/fuzz/save_reader_fuzz" -max_total_time=60 -runs=200000 -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$fuzz_dir/" "$fuzz_dir/corpus" fuzz/corpus tests/data/fixtures
# The template loader the same way, half as long: template files nested deep, naming
# themselves or each other, half written.
rm -rf "$fuzz_dir/template_corpus"
mkdir -p "$fuzz_dir/template_corpus"
"$fuzz_dir/fuzz/template_loader_fuzz" -max_total_time=30 -runs=100000 -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$fuzz_dir/" "$fuzz_dir/template_corpus" fuzz/template_corpus
# Under the sanitizers the scripted player's soak plays 200 runs (four heroes, seeded and
# random input), bounded to four minutes.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  GUMMYSLAM_SOAK_RUNS=200 GUMMYSLAM_SOAK_SECONDS=240 \
  run_suite build/sanitize -DGUMMYSLAM_SANITIZE=ON -DGUMMYSLAM_BENCH=OFF
if [ ${#shuffle_failures[@]} -gt 0 ]; then
  echo "Failed in a shuffled order: ${shuffle_failures[*]}"
  exit 1
fi
