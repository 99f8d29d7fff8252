#!/usr/bin/python3
"""Plays a saved game against the first boss to an end by the repetition rule, through
`quorlin --script -`.

The data folder holds a saved game of the first boss whose position leaves the computer
(black) one legal reply to every move; the player (red) resumes it and plays the same two
moves over and over until the position comes up a third time. With --ending perpetual
red gives check with every move, and loses by perpetual check; with --ending repetition
neither side gives check, and the game is drawn. The run checks every position the
computer answers with, the result `wait-turn` says, the line of the end-of-game dialog
(the game's own text for the ending, in each language of --language), and the result
counted in the stored record once the room has taken the game's end. --shots DIR keeps screenshots of
the dialog.

    /usr/bin/python3 tests/tools/repetition_game.py build/release/quorlin --ending perpetual|repetition
"""
import argparse
import json
import os
import re
import sys
import tempfile
import time

from scripted_game import ScriptedGame

HERE = os.path.dirname(os.path.abspath(__file__))
STRINGS = os.path.join(HERE, "..", "..", "Resources", "Quorlin", "res", "Localized_%s")

# The position, red's moves, then the positions after each of black's forced replies (the
# black king steps between d9 and d8: e8 and e9 face red's king, d7 is covered by red's
# pawn), the result `wait-turn` gives, the key of the dialog's line and the stored counter.
ENDINGS = {
    # Red's rook checks on rows 9 and 8 in turn.
    "perpetual": {
        "fen": "3k5/8R/9/3P5/9/9/9/9/9/4K4 r",
        "moves": ["i8i9", "i9i8"],
        "after": ["8R/3k5/9/3P5/9/9/9/9/9/4K4 r", "3k5/8R/9/3P5/9/9/9/9/9/4K4 r"],
        "result": "lost",
        "key": "END_PERPETUAL_YOURS",
        "counter": ("LoseBoss", "totalLose"),
    },
    # Red's rook steps between a0 and a1, far from the black king.
    "repetition": {
        "fen": "3k5/9/9/3P5/9/9/9/9/9/R3K4 r",
        "moves": ["a0a1", "a1a0"],
        "after": ["9/3k5/9/3P5/9/9/9/9/R8/4K4 r", "3k5/9/9/3P5/9/9/9/9/9/R3K4 r"],
        "result": "drawn",
        "key": "END_REPETITION",
        "counter": ("DrawBoss", "totalDraw"),
    },
}
LANGUAGES = {"vi": 0, "en": 1}


def localized(language, key):
    prefix = language.upper() + "_"
    with open(STRINGS % language, encoding="utf-8") as strings:
        for line in strings:
            found = re.match(r'\s*"%s%s"\s*=\s*"(.*)";\s*$' % (prefix, key), line)
            if found:
                return found.group(1)
    sys.exit("no text %s%s in %s" % (prefix, key, STRINGS % language))


def stored_record(data):
    with open(os.path.join(data, "settings.json"), encoding="utf-8") as f:
        return json.loads(json.load(f)["quorlin"])


def play(game, ending, language, shots):
    with tempfile.TemporaryDirectory() as data:
        record = {"languageGame": LANGUAGES[language], "fenGame": [ending["fen"], "", "", "", "", ""]}
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as f:
            json.dump({"quorlin": json.dumps(record, separators=(",", ":"))}, f)
        run = ScriptedGame(game, data)
        send = run.send
        answer = run.answer

        # The lobby, the normal game, the first boss; the saved game continued, then Start.
        send("wait-layer 4", "wait 0.5", "tap-tag 1", "wait-layer 104", "wait 0.5", "tap-tag 1",
             "wait-layer 5", "wait-layer 101", "wait 0.5", "tap-tag 1", "wait 1", "tap-tag 50")
        said = None
        for ply in range(20):
            send("wait-turn")
            said = answer()
            if said != "turn":
                break
            if ply > 0:
                send("fen")
                position = answer()
                expected = ending["after"][(ply - 1) % 2]
                if position != expected:
                    sys.exit("%s: after red's move %d the computer left %s, not %s" %
                             (language, ply, position, expected))
            send("move " + ending["moves"][ply % 2])
        if said != ending["result"]:
            sys.exit("%s: the game said %s, not %s" % (language, said, ending["result"]))
        # The dialog's line; the game is counted when the room takes its end, which the
        # message queue hands over after a delay: frames run until the record has it.
        line = localized(language, ending["key"])
        send("wait-layer 105", "wait 1", "expect-text " + line)
        if shots:
            send("screenshot %s/%s-%s.png" % (shots, ending["key"].lower(), language))
        boss, total = ending["counter"]
        deadline = time.monotonic() + 120
        while True:
            send("wait 0.2", "fen")
            answer()
            stored = stored_record(data)
            if stored.get("totalMatch", 0) > 0 or time.monotonic() > deadline:
                break
        send("quit")
        status = run.wait()
        if status != 0:
            sys.exit("%s: the game ended with status %d (the dialog's line should read '%s')" %
                     (language, status, line))
        stored = stored_record(data)
        counts = (stored["InfoBossLevel"][0][boss], stored[total], stored["totalMatch"])
        if counts != (1, 1, 1):
            sys.exit("%s: stored %s %d, %s %d, totalMatch %d after one game" %
                     (language, boss, counts[0], total, counts[1], counts[2]))
        if stored["fenGame"][0]:
            sys.exit("%s: the ended game is still saved: %s" % (language, stored["fenGame"][0]))
        print("%s: %s after %d moves, '%s', counted" % (language, said, ply, line))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--ending", choices=sorted(ENDINGS), required=True)
    parser.add_argument("--language", choices=sorted(LANGUAGES), action="append",
                        help="the language of the run (both by default)")
    parser.add_argument("--shots", help="folder for screenshots of the dialog")
    args = parser.parse_args()
    for language in args.language or sorted(LANGUAGES):
        play(args.game, ENDINGS[args.ending], language, args.shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
