#!/usr/bin/env bash
# Builds every test with warnings as errors and runs the suite twice: once in a plain debug
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer. Between the two, the plain
# build's test programs also run once each with their tests in a random order, while a long
# session of the scripted player and short fuzz runs of the save reader and the template loader
# run beside them and beside the sanitizer build. The benchmarks are built (so they keep
# compiling) but not run; run build/test/gummyslam_bench by hand. Both builds link the game's
# layers as shared libraries, so their test programs hold it once between them: about 5 GB of
# disk for both builds instead of 11.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)
started=$SECONDS
phase() { echo "== $1 ($((SECONDS - started)) s in)"; }
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGUMMYSLAM_WERROR=ON -DGUMMYSLAM_SHARED_LAYERS=ON "$@" ||
    return 1
  cmake --build "$dir" -j "$jobs" || return 1
  phase "tests of $dir"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 || return 1
}

phase "plain build"
run_suite build/test

# The jobs below run in the background, each into a log of its own, while the shuffled pass and
# the sanitizer build take the other cores. Their logs are printed, and their failures counted,
# before the last suite's summary closes the output.
background=()
in_background() {
  local name=$1
  shift
  ("$@") >"build/$name.log" 2>&1 &
  background+=("$name:$!")
}

# One long session in the plain build: 500 seeded runs of one hero on one game, the objects in
# play, tasks and listeners checked from the third run on (about two minutes; bounded to six,
# after which the session ends with the run under way). The hero is one whose specials place
# effects often. It prints its counts.
long_session() {
  GUMMYSLAM_ASSETS="$PWD/assets" GUMMYSLAM_SOAK_RUNS=500 GUMMYSLAM_SOAK_SESSION_RUNS=500 GUMMYSLAM_SOAK_SECONDS=360 \
    GUMMYSLAM_SOAK_HERO=dovadivuv \
    build/test/test_app --gtest_filter='Styles/PilotSoakTest.EveryRunEndsCleanAndLeavesNothingBehind/Seeded' \
    --gtest_brief=1
}
in_background long_session long_session

# Every hero's whole story played by a shopper in the plain build: one session per hero from a
# new game to the run that ends the story (about 100 to 150 runs, two to three minutes each),
# the four side by side, each bounded to eight minutes. They print the run that ended the story.
story_sessions() {
  local hero pids=() failed=0
  for hero in quesoroMoxen reviz dovadivuv fauvo; do
    GUMMYSLAM_ASSETS="$PWD/assets" GUMMYSLAM_SOAK_STORY=1 GUMMYSLAM_SOAK_STORY_SECONDS=480 \
      build/test/test_app --gtest_filter="EachHero/PilotStorySoakTest.*/$hero" --gtest_brief=1 \
      >"build/story_$hero.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  for hero in quesoroMoxen reviz dovadivuv fauvo; do
    grep -E '^story soak|Failure|FAILED' "build/story_$hero.log" || echo "$hero: no summary (build/story_$hero.log)"
  done
  return $failed
}
in_background story_sessions story_sessions

# Short fuzz runs (clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer)
# over the seeds checked in: the save reader for a minute or 200,000 inputs, the template loader
# (files nested deep, naming themselves or each other, half written) half as long. Any crash,
# hang, leak or sanitizer report fails the test command; the input that caused it is left in
# build/fuzz/.
fuzz() {
  local dir=build/fuzz
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUMMYSLAM_FUZZ=ON \
    -DGUMMYSLAM_TESTS=OFF -DGUMMYSLAM_BENCH=OFF
  cmake --build "$dir" -j 4 --target save_reader_fuzz template_loader_fuzz
  rm -rf "$dir/corpus" "$dir/template_corpus"
  mkdir -p "$dir/corpus" "$dir/template_corpus"
  "$dir/fuzz/save_reader_fuzz" -max_total_time=60 -runs=200000 -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" fuzz/corpus tests/data/fixtures
  "$dir/fuzz/template_loader_fuzz" -max_total_time=30 -runs=100000 -timeout=10 -max_len=16384 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/" "$dir/template_corpus" fuzz/template_corpus
}
in_background fuzz fuzz

# ctest runs each test in a process of its own, which hides a test that only passes because
# of what an earlier one left behind (or fails because of it). So every test program also runs
# whole, once, in a shuffled order, several programs at a time. A failure does not stop the
# rest of the command; it is listed at the end with the seed that reproduces it
# (--gtest_shuffle --gtest_random_seed=N).
phase "every test program whole, in a shuffled order"
shuffled() {
  local program=$1 log="$1.shuffled.log"
  if GUMMYSLAM_ASSETS="$PWD/assets" "$program" --gtest_shuffle >"$log" 2>&1; then
    echo "$(basename "$program"): passed in a shuffled order"
  else
    local seed
    seed=$(sed -n 's/.*Randomizing tests. orders with a seed of \([0-9]*\).*/\1/p' "$log" | head -1)
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" | sed 's/ (.*//' | sort -u || true
    echo "FAILED in a shuffled order: $(basename "$program") (seed ${seed:-unknown}, log $log)"
  fi
}
export -f shuffled
find build/test -maxdepth 1 -name 'test_*' -type f -perm -u+x | sort |
  xargs -P "$jobs" -I{} bash -c 'shuffled {}' | tee build/shuffled.log
shuffle_failures=$(grep -c '^FAILED in a shuffled order' build/shuffled.log || true)

# Under the sanitizers the scripted player's soak plays 200 runs (four heroes, seeded and
# random input), bounded to four minutes, and one hero's whole story as a shopper, bounded to
# seven (out of time, it stops after the run under way and says how far it got).
phase "sanitizer build"
sanitized=passed
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  GUMMYSLAM_SOAK_RUNS=200 GUMMYSLAM_SOAK_SECONDS=240 \
  GUMMYSLAM_SOAK_STORY=1 GUMMYSLAM_SOAK_STORY_HERO=dovadivuv GUMMYSLAM_SOAK_STORY_SECONDS=420 \
  run_suite build/sanitize -DGUMMYSLAM_SANITIZE=ON -DGUMMYSLAM_BENCH=OFF || sanitized=failed

background_failures=()
for job in "${background[@]}"; do
  name=${job%%:*}
  if wait "${job##*:}"; then
    echo "== $name: passed (build/$name.log)"
    tail -n 12 "build/$name.log"
  else
    echo "== $name: FAILED (build/$name.log)"
    tail -n 60 "build/$name.log"
    background_failures+=("$name")
  fi
done
phase "done"
status=0
if [ "$sanitized" = failed ]; then
  echo "Failed: the suite under the sanitizers"
  status=1
fi
if [ "$shuffle_failures" -gt 0 ]; then
  grep '^FAILED in a shuffled order' build/shuffled.log
  status=1
fi
if [ ${#background_failures[@]} -gt 0 ]; then
  echo "Failed: ${background_failures[*]}"
  status=1
fi
exit $status
