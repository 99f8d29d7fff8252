#!/bin/sh
# Makes the set positions' screenshots (tests/screenshots/set-positions.script from fresh
# data folders, tests/screenshots/set-positions-list.script from a record with positions
# solved) headless, in Vietnamese and in English:
# tests/screenshots/set-positions-screenshots.sh [OUT_DIR] (default
# build/screenshots/set-positions), from the repository root after building the release
# preset.
set -e
out=${1:-build/screenshots/set-positions}
game=${QUORLIN_GAME:-build/release/quorlin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in vi en; do
  mkdir -p "$out/$lang" "$work/$lang" "$work/$lang-list"
  # languageGame: 0 Vietnamese, 1 English.
  [ "$lang" = en ] && code=1 || code=0
  printf '{"quorlin":"{\\"languageGame\\":%s}"}' "$code" > "$work/$lang/settings.json"
  printf '{"quorlin":"{\\"languageGame\\":%s,\\"levelGame\\":13,\\"setPositionMarks\\":\\"121112111111\\"}"}' \
    "$code" > "$work/$lang-list/settings.json"
  sed "s#OUT/#$out/$lang/#g" tests/screenshots/set-positions.script > "$work/$lang.script"
  sed "s#OUT/#$out/$lang/#g" tests/screenshots/set-positions-list.script > "$work/$lang-list.script"
  "$game" --headless --data-dir "$work/$lang" --script "$work/$lang.script" >/dev/null
  "$game" --headless --data-dir "$work/$lang-list" --script "$work/$lang-list.script" >/dev/null
done
ls "$out"/*/*.png
