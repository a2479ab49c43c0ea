#!/usr/bin/env bash
# Fails on an include that points up the layers of src/:
#   engine < framework < ui < data < the rest (every other folder, one layer among themselves).
# The desktop back end (window/) stands beside the game on the engine alone: it includes only the
# engine, and nothing else in src/ includes it, so the engine and the game stay free of SDL.
# A folder may include its own layer and those below it; a question upward goes through the bus
# or a table the upper layer fills, never through an include. Each wrong-way include is printed
# as "file:line: ..." with the two layers it joins, and the exit status is 1.
# Usage: check_layers.sh [SRC_DIR] (default: the src/ beside this script).
set -euo pipefail
src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src"}
if [ ! -d "$src" ]; then
  echo "check_layers: no source folder at $src" >&2
  exit 2
fi
src=$(cd "$src" && pwd)
# Only includes that land in a folder of src/ are judged; the standard library and other
# libraries are no layer of ours.
folders=$(find "$src" -mindepth 1 -maxdepth 1 -type d -printf '%f ')

status=0
find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) -print0 | sort -z |
  xargs -0 -r awk -v root="$src" -v folders="$folders" '
BEGIN {
  rank["engine"] = 0; rank["framework"] = 1; rank["ui"] = 2; rank["data"] = 3
  n = split(folders, list, " ")
  for (i = 1; i <= n; i++) known[list[i]] = 1
  bad = 0
}
function layer(folder) { return (folder in rank) ? rank[folder] : 4 }
function layer_name(folder) { return (folder in rank || folder == "window") ? folder : folder " (the rest)" }
FNR == 1 {
  rel = substr(FILENAME, length(root) + 2)
  slash = index(rel, "/")
  from = slash ? substr(rel, 1, slash - 1) : ""
}
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
  if (!match($0, /["<][^">]*[">]/)) next
  quoted = substr($0, RSTART, 1) == "\""
  path = substr($0, RSTART + 1, RLENGTH - 2)
  # A path written relative to the including file names its folder after the climb.
  while (path ~ /^\.\.?\//) path = substr(path, index(path, "/") + 1)
  slash = index(path, "/")
  if (slash) to = substr(path, 1, slash - 1)
  else if (quoted) to = from  # a bare name is a neighbour in the same folder
  else next
  if (!(to in known) || from == "") next
  if ((from == "window") != (to == "window") && to != "engine") {
    printf "src/%s:%d: %s joins %s and %s: the desktop back end stands on the engine alone\n", \
      rel, FNR, substr($0, RSTART, RLENGTH), layer_name(to), layer_name(from)
    bad = 1
  } else if (layer(to) > layer(from)) {
    printf "src/%s:%d: %s is in %s, above %s: includes point down the layers engine < framework < ui < data < the rest\n", \
      rel, FNR, substr($0, RSTART, RLENGTH), layer_name(to), layer_name(from)
    bad = 1
  }
}
END { exit bad }
' || status=1
exit $status
