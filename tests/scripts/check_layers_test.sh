#!/usr/bin/env bash
# The layer check on small trees: each case writes one source file (its include on line 3, under
# two lines that are no include) into an otherwise empty tree and checks the verdict. A wrong-way
# include must fail the check with its file, line and both layers named; a right-way one must
# pass, since a check that cries wolf gets switched off.
set -euo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# file under src/ | its include line | expected: "pass", or the text the failure prints
cases=(
  'engine/Clock.cpp|#include "framework/Caller.h"|src/engine/Clock.cpp:3: "framework/Caller.h" is in framework, above engine'
  'framework/Caller.cpp|#include "ui/UI.h"|src/framework/Caller.cpp:3: "ui/UI.h" is in ui, above framework'
  'ui/UIButton.h|#include "data/Progress.h"|src/ui/UIButton.h:3: "data/Progress.h" is in data, above ui'
  'data/Master.cpp|#include "run/GameMaster.h"|src/data/Master.cpp:3: "run/GameMaster.h" is in run (the rest), above data'
  'data/FPM.cpp|  #  include "hero/MainChar.h"|src/data/FPM.cpp:3: "hero/MainChar.h" is in hero (the rest), above data'
  'data/Times.cpp|#include <frontend/FPI.h>|src/data/Times.cpp:3: <frontend/FPI.h> is in frontend (the rest), above data'
  'data/sub/Deep.cpp|#include "../../shop/FlashSale.h"|src/data/sub/Deep.cpp:3: "../../shop/FlashSale.h" is in shop (the rest), above data'
  'engine/Log.cpp|#include "engine/Log.h"|pass'
  'ui/UI.cpp|#include "framework/PuppetMaster.h"|pass'
  'data/Settings.cpp|#include "ui/UI.h"|pass'
  'run/GameMaster.cpp|#include "data/Master.h"|pass'
  'run/GameHelper.cpp|#include "hero/MainChar.h"|pass'
  'hero/MainChar.cpp|#include "run/GameHelper.h"|pass'
  'data/Progress.cpp|#include "Progress.h"|pass'
  'engine/Json.cpp|#include <nlohmann/json.hpp>|pass'
  'data/Notes.cpp|// #include "run/GameMaster.h" would make the save know the run|pass'
  'window/Window.cpp|#include "frontend/FPI.h"|src/window/Window.cpp:3: "frontend/FPI.h" joins frontend (the rest) and window'
  'window/Audio.cpp|#include "framework/Caller.h"|src/window/Audio.cpp:3: "framework/Caller.h" joins framework and window'
  'frontend/FPI.cpp|#include "window/Window.h"|src/frontend/FPI.cpp:3: "window/Window.h" joins window and frontend (the rest)'
  'engine/Audio.cpp|#include "window/SdlAudio.h"|src/engine/Audio.cpp:3: "window/SdlAudio.h" joins window and engine'
  'window/Window.cpp|#include "engine/Engine.h"|pass'
  'window/SdlAudio.cpp|#include "SdlAudio.h"|pass'
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$row"
  n=$((n + 1))
  tree="$dir/case$n"
  mkdir -p "$tree/src"/{engine,framework,ui,data,run,hero,frontend,shop,window} "$tree/src/$(dirname "$file")"
  printf '// a line before\n\n%s\n' "$include" >"$tree/src/$file"
  status=0
  output=$(bash "$check" "$tree/src" 2>&1) || status=$?
  if [ "$expected" = pass ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $file with '$include' should pass, got status $status: $output"
      failed=1
    fi
  elif [ "$status" -ne 1 ] || [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $file with '$include' should fail with '$expected', got status $status: $output"
    failed=1
  fi
done

# Every wrong-way include is reported, not only the first, and the good ones beside them stay quiet.
tree="$dir/many"
mkdir -p "$tree/src"/{engine,framework,data,run}
printf '#include "engine/Log.h"\n#include "run/GameHelper.h"\n#include "framework/Caller.h"\n' >"$tree/src/data/Stats.cpp"
printf '#include "data/Stats.h"\n' >"$tree/src/framework/Save.cpp"
status=0
output=$(bash "$check" "$tree/src" 2>&1) || status=$?
if [ "$status" -ne 1 ] || [ "$(grep -c . <<<"$output")" -ne 2 ] ||
  [[ "$output" != *"src/data/Stats.cpp:2:"* ]] || [[ "$output" != *"src/framework/Save.cpp:1:"* ]]; then
  echo "FAIL: two wrong-way includes in two files should give exactly their two lines, got status $status: $output"
  failed=1
fi

if bash "$check" "$dir/no-such-folder" >/dev/null 2>&1; then
  echo "FAIL: a missing source folder must not pass"
  failed=1
fi
exit $failed
