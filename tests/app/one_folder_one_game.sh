#!/usr/bin/env bash
# Two games on one data folder: the one that holds it plays on; the second says the folder is in
# use by another instance and saves nothing. A terminating signal then ends the first as quitting
# does: its session is saved and on disk before the process ends, whole.
set -euo pipefail
game=$1
dir=$(mktemp -d)
first=""
cleanup() {
    if [ -n "$first" ]; then kill -KILL "$first" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
export GUMMYSLAM_DATA_DIR="$dir"
"$game" --frames 30 >"$dir/setup.log" 2>&1
grep -q '"player"' "$dir/prefs.json" || { echo "the first run left no save"; cat "$dir/setup.log"; exit 1; }

"$game" --headless >"$dir/first.log" 2>&1 &
first=$!
for _ in $(seq 1 600); do
    grep -q '==loadend==' "$dir/first.log" && break
    sleep 0.2
done
grep -q '==loadend==' "$dir/first.log" || { echo "the first game never loaded its save"; cat "$dir/first.log"; exit 1; }

before=$(cat "$dir/prefs.json")
"$game" --frames 30 >"$dir/second.log" 2>&1
grep -q 'is in use by another instance' "$dir/second.log" ||
    { echo "the second game did not say the folder is in use"; cat "$dir/second.log"; exit 1; }
grep -q 'not saving' "$dir/second.log" || { echo "the second game did not say it saved nothing"; exit 1; }
[ "$(cat "$dir/prefs.json")" = "$before" ] || { echo "the second game wrote the save"; exit 1; }

kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || { echo "the first game ended with $status on a terminating signal"; cat "$dir/first.log"; exit 1; }
grep -q '==SaveEnd==' "$dir/first.log" || { echo "the first game did not save on the way out"; exit 1; }
[ "$(head -c 2 "$dir/prefs.json")" = '{"' ] && [ "$(tail -c 1 "$dir/prefs.json")" = '}' ] &&
    grep -q '"player"' "$dir/prefs.json" || { echo "the save on disk is not whole"; exit 1; }
if ls "$dir" | grep -q '^prefs.json.tmp'; then echo "a temporary file was left behind"; exit 1; fi
echo "one folder, one game; the signal's save is on disk"
