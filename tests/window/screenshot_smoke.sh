#!/usr/bin/env bash
# The executable opens its window on the display it is given, runs a few frames and writes a
# screenshot of the window (1280 pixels wide) before it exits.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
GUMMYSLAM_DATA_DIR="$dir/data" SDL_AUDIODRIVER=dummy "$game" --frames 60 --screenshot "$dir/shot.png"
[ -s "$dir/shot.png" ] || { echo "no screenshot written"; exit 1; }
magic=$(head -c 4 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')
[ "$magic" = "89504e47" ] || { echo "the screenshot is not a PNG ($magic)"; exit 1; }
width=$(od -An -tu1 -j16 -N4 "$dir/shot.png" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
[ "$width" = "1280" ] || { echo "the screenshot is $width pixels wide, not the window's 1280"; exit 1; }
echo "window screenshot written"
