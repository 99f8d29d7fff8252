#!/bin/sh
# Makes the screenshots of playing black (tests/screenshots/black.script) headless, in
# each language: tests/screenshots/black-screenshots.sh [OUT_DIR] (default
# build/screenshots/black, a folder per language), from the repository root after
# building the release preset. The data folder starts from a record with the player
# black and, for the first boss, a saved game of black's that black mates in one.
set -e
out=${1:-build/screenshots/black}
game=${QUORLIN_GAME:-build/release/quorlin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for language in vi en; do
    case $language in vi) code=0 ;; *) code=1 ;; esac
    mkdir -p "$out/$language" "$work/$language"
    printf '{"quorlin":"{\\"languageGame\\":%s,\\"fenGame\\":[\\"3k5/9/9/9/1r7/9/9/9/r8/4K4 b\\",\\"\\",\\"\\",\\"\\",\\"\\",\\"\\"],\\"fenGameColour\\":[1,0,0,0,0,0],\\"playerColour\\":1}"}' \
        "$code" > "$work/$language/settings.json"
    sed "s#OUT/#$out/$language/#g" tests/screenshots/black.script > "$work/black-$language.script"
    "$game" --headless --data-dir "$work/$language" --script "$work/black-$language.script"
done
ls "$out"/*/*.png
