#!/usr/bin/env bash
# The command line: every case gives its exit status and a line it must print. A refused value
# (status 2) must not start the game at all (a negative count used to run forever), so each run
# has a time limit. A screenshot asked for and not written fails the run (status 1).
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# arguments | exit status | a line the output holds
cases=(
  "--help|0|usage: gummyslam"
  "--frames 0|0|"
  "--frames abc|2|--frames takes a whole number of frames, 0 or more, not \"abc\""
  "--frames -5|2|--frames takes a whole number of frames, 0 or more, not \"-5\""
  "--frames 12x|2|not \"12x\""
  "--frames 99999999999999999999|2|not \"99999999999999999999\""
  "--frames|2|--frames needs a value N"
  "--frames 10 --bogus|2|unknown option \"--bogus\""
  "--pilot 0|2|--pilot takes a number of runs from 1 to 1000000, not \"0\""
  "--pilot 1 --seed -3|2|--seed takes a whole number from 0 to 4294967295, not \"-3\""
  "--pilot 1 --hero bob|2|--hero takes one of quesoroMoxen, reviz, dovadivuv, fauvo, not \"bob\""
  "--pilot 1 --seed 4 --hero reviz|0|pilot: 1 runs, seed 4"
  "--frames 1 --screenshot $dir/shot.png|0|Screenshot written to $dir/shot.png"
  "--frames 1 --screenshot /nonexistent/dir/x.png|1|no screenshot written to /nonexistent/dir/x.png"
  "--frames 1 --screenshot $dir|1|no screenshot written to $dir"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args status line <<<"$row"
  export GUMMYSLAM_DATA_DIR="$dir/data$RANDOM"
  set +e
  # shellcheck disable=SC2086  # the arguments are split on purpose
  timeout 60 "$game" $args >"$dir/out.log" 2>&1
  got=$?
  set -e
  if [ "$got" -ne "$status" ]; then
    echo "gummyslam $args: exit status $got, expected $status"
    cat "$dir/out.log"
    failed=1
  elif [ -n "$line" ] && ! grep -qF -- "$line" "$dir/out.log"; then
    echo "gummyslam $args: no line \"$line\" in"
    cat "$dir/out.log"
    failed=1
  elif [ "$status" -eq 2 ] && [ -e "$GUMMYSLAM_DATA_DIR" ]; then
    echo "gummyslam $args: refused, yet the game started and saved"
    failed=1
  elif [[ "$args" == *--pilot* ]] && [ -e "$GUMMYSLAM_DATA_DIR" ]; then
    echo "gummyslam $args: the scripted player wrote into the player's save folder"
    failed=1
  fi
done
# An empty value cannot travel through the table's word splitting.
export GUMMYSLAM_DATA_DIR="$dir/data-empty-shot"
set +e
timeout 60 "$game" --frames 1 --screenshot "" >"$dir/out.log" 2>&1
got=$?
set -e
if [ "$got" -ne 2 ] || ! grep -qF -- "--screenshot takes a file name, not an empty one" "$dir/out.log" ||
  [ -e "$GUMMYSLAM_DATA_DIR" ]; then
  echo "gummyslam --screenshot \"\": exit status $got, expected 2 without starting the game"
  cat "$dir/out.log"
  failed=1
fi
exit $failed
