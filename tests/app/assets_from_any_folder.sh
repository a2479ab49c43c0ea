#!/usr/bin/env bash
# The game finds its assets wherever it is built and whatever folder it is started from: a copy
# of the executable in a folder outside the source tree, started from yet another folder with
# no GUMMYSLAM_ASSETS, still reads its templates, its term tables and its service settings.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/elsewhere/build" "$dir/started/from/here"
cp "$game" "$dir/elsewhere/build/gummyslam"
unset GUMMYSLAM_ASSETS
export GUMMYSLAM_DATA_DIR="$dir/data"
cd "$dir/started/from/here"
set +e
"$dir/elsewhere/build/gummyslam" --frames 400 >"$dir/run.log" 2>&1
got=$?
# A whole run of the scripted player needs every template of the flight.
timeout 120 "$dir/elsewhere/build/gummyslam" --pilot 1 --seed 4 --hero reviz >>"$dir/run.log" 2>&1
played=$?
set -e
failed=0
if [ "$got" -ne 0 ] || [ "$played" -ne 0 ]; then
  echo "the game started from elsewhere exited with status $got, the scripted player with $played"
  failed=1
fi
if ! grep -qF "pilot: 1 runs, seed 4" "$dir/run.log"; then
  echo "started from elsewhere, the scripted player played no run"
  failed=1
fi
for missing in "No template UIRoot" "Services settings: cannot open" "Localization: no term table"; do
  if grep -qF -- "$missing" "$dir/run.log"; then
    echo "started from elsewhere, the game did not find its assets: $(grep -F -- "$missing" "$dir/run.log" | head -1)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { cat "$dir/run.log"; exit 1; }
echo "the game found its assets from another build folder and working folder"
