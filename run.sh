#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (for example --frames 600).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGUMMYSLAM_TESTS=OFF -DGUMMYSLAM_BENCH=OFF
cmake --build build/release --target gummyslam
exec build/release/gummyslam "$@"
