#!/bin/sh
# Makes the game room's screenshots (tests/screenshots/room.script) headless on a fresh
# data folder: tests/screenshots/room-screenshots.sh [OUT_DIR] (default
# build/screenshots/room), from the repository root after building the release preset.
set -e
out=${1:-build/screenshots/room}
game=${QUORLIN_GAME:-build/release/quorlin}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s#OUT/#$out/#g" tests/screenshots/room.script > "$work/room.script"
"$game" --headless --data-dir "$work/data" --script "$work/room.script"
ls "$out"/*.png
