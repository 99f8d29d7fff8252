#!/bin/sh
# Makes the set positions' screenshots (tests/screenshots/set-positions.script) headless
# on fresh data folders, in Vietnamese and in English:
# tests/screenshots/set-positions-screenshots.sh [OUT_DIR] (default
# build/screenshots/set-positions), from the repository root after building the release
# preset. The solution playing is pictured by the room's tests (QUORLIN_SHOTS=DIR).
set -e
out=${1:-build/screenshots/set-positions}
game=${QUORLIN_GAME:-build/release/quorlin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in vi en; do
  mkdir -p "$out/$lang" "$work/$lang"
  # languageGame: 0 Vietnamese, 1 English.
  [ "$lang" = en ] && code=1 || code=0
  printf '{"quorlin":"{\\"languageGame\\":%s}"}' "$code" > "$work/$lang/settings.json"
  sed "s#OUT/#$out/$lang/#g" tests/screenshots/set-positions.script > "$work/$lang.script"
  "$game" --headless --data-dir "$work/$lang" --script "$work/$lang.script" >/dev/null
done
ls "$out"/*/*.png
