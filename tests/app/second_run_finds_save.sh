#!/usr/bin/env bash
# The first run of the game writes a save into a fresh data directory; the second run of the
# same build reads it back instead of starting a new game.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export GUMMYSLAM_DATA_DIR="$dir"
"$game" --frames 400 >"$dir/first.log" 2>&1
grep -q '"player"' "$dir/prefs.json" || { echo "first run left no save"; cat "$dir/first.log"; exit 1; }
# The first run got through start-up: the new game was stamped with the save version.
grep -q 'version' "$dir/prefs.json" || { echo "first run never reached start-up"; exit 1; }
if grep -q '==Load==' "$dir/first.log"; then echo "first run found a save it should not have"; exit 1; fi
"$game" --frames 400 >"$dir/second.log" 2>&1
grep -q '==Load==' "$dir/second.log" || { echo "second run did not load the save"; cat "$dir/second.log"; exit 1; }
grep -q 'starting a new game' "$dir/second.log" && { echo "second run could not read the save"; exit 1; }
echo "second run found the save of the first"
