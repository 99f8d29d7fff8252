#!/bin/sh
# Screenshots of the dark-chess screen in both languages: the script's pictures, then the
# end of a game (a kept game one move from mate, played out). Usage:
#   tests/screenshots/dark-screenshots.sh build/release/quorlin OUT
set -e
game=$1
out=$2
here=$(dirname "$0")
mate='quorlin-dark 1\\nstart 3k5/R8/1R7/9/9/9/9/9/9/5K3 r AAEEHHCCPPPPPaaeehhrrccppppp 0\\ndeal \\nmoves\\n'
for language in 0 1; do
    name=$([ "$language" = 0 ] && echo vi || echo en)
    mkdir -p "$out/$name"
    data=$(mktemp -d)
    printf '{"quorlin":"{\\"languageGame\\":%s}"}' "$language" > "$data/settings.json"
    sed "s#OUT#$out/$name#" "$here/dark.script" > "$data/script.txt"
    "$game" --headless --data-dir "$data" --script "$data/script.txt" > /dev/null
    rm -rf "$data"
    data=$(mktemp -d)
    printf '{"quorlin":"{\\"languageGame\\":%s,\\"darkGame\\":\\"%s\\"}"}' "$language" "$mate" > "$data/settings.json"
    printf 'wait-layer 4\nwait 0.5\ntap imgCoUp\nwait-layer 7\nwait 0.5\nwait-turn\nmove b7b9\nwait-turn\nwait 0.5\nscreenshot %s\nquit\n' \
        "$out/$name/7-end.png" > "$data/script.txt"
    "$game" --headless --data-dir "$data" --script "$data/script.txt" > /dev/null
    rm -rf "$data"
done
