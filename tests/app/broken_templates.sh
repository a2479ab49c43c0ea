#!/usr/bin/env bash
# A template the game cannot do without (a hero, the UI root, a page pack) that is missing or
# refused stops the game at start with status 1 and a line naming the file and why, rather than
# a blank window with nothing to press; the player's save is left as it was.
set -euo pipefail
game=$1
source_assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# what is done to the copy of the assets | a text the message holds
cases=(
  "truncate -s 40 templates/reviz.json|reviz.json refused at \"\": not a JSON document"
  "sed -i 's/\"group\": \"[a-zA-Z]*\"/\"group\": 7/' templates/ui/HubPages.json|HubPages.json refused at \"/"
  "sed -i '0,/\"type\": \"UI\"/s//\"type\": \"NoSuchUI\"/' templates/ui/FrontEndRoot.json|unknown component type \"NoSuchUI\""
  "rm -rf templates|FrontEndRoot.json is missing"
)
for row in "${cases[@]}"; do
  IFS='|' read -r damage line <<<"$row"
  rm -rf "$dir/assets" "$dir/data"
  cp -r "$source_assets" "$dir/assets"
  (cd "$dir/assets" && eval "$damage")
  mkdir -p "$dir/data"
  echo '{"player": "the save as the player left it"}' >"$dir/data/prefs.json"
  before=$(ls -lAR --time-style=full-iso "$dir/data"; cat "$dir/data/prefs.json")
  for mode in "--frames 60" "--pilot 1"; do
    set +e
    # shellcheck disable=SC2086  # the mode is split on purpose
    GUMMYSLAM_ASSETS="$dir/assets" GUMMYSLAM_DATA_DIR="$dir/data" timeout 60 "$game" $mode >"$dir/out.log" 2>&1
    got=$?
    set -e
    if [ "$got" -ne 1 ]; then
      echo "$damage, $mode: exit status $got, expected 1"
      cat "$dir/out.log"
      failed=1
    elif ! grep -F -- "gummyslam: the game cannot start without the template" "$dir/out.log" | grep -qF -- "$line"; then
      echo "$damage, $mode: no line naming \"$line\" in"
      cat "$dir/out.log"
      failed=1
    fi
    after=$(ls -lAR --time-style=full-iso "$dir/data"; cat "$dir/data/prefs.json")
    if [ "$before" != "$after" ]; then
      echo "$damage, $mode: the save folder changed"
      failed=1
    fi
  done
done
exit $failed
