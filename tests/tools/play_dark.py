#!/usr/bin/python3
"""Plays one whole dark-chess game against the computer through `quorlin --script -`.

The game runs headless on a fresh data folder: the lobby's third mode, a strength, then
every `turn` is answered with a random legal move (from `quorlin-tool dark-moves`) until
the game ends; it prints the result and the number of moves played. Exit status 0 when
the game reached a result. --language vi|en chooses the language first, --shots DIR keeps
screenshots of the start and the result.

    /usr/bin/python3 tests/tools/play_dark.py build/release/quorlin build/release/tools/quorlin-tool [--strength N] [--seed S]
"""
import argparse
import random
import subprocess
import sys
import tempfile

RESULTS = ("won", "lost", "drawn")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("tool")
    parser.add_argument("--strength", type=int, default=1, choices=(1, 2, 3))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-moves", type=int, default=400)
    parser.add_argument("--language", choices=("vi", "en"))
    parser.add_argument("--shots", help="folder for screenshots")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen(
            [args.game, "--headless", "--data-dir", data, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

        def send(line):
            game.stdin.write(line + "\n")
            game.stdin.flush()

        def answer():
            line = game.stdout.readline()
            if not line:
                sys.exit("the game ended without an answer (status %s)" % game.wait())
            return line.strip()

        def shot(name):
            if args.shots:
                send("screenshot %s/%s" % (args.shots, name))

        send("wait-layer 4")
        send("wait 0.5")
        if args.language:
            language = 8 if args.language == "vi" else 9
            for line in ("tap-tag 4", "wait-layer 102", "wait 0.5", "tap-tag %d" % language, "wait 0.6"):
                send(line)
        for line in ("tap imgCoUp", "wait-layer 7", "wait 0.5", "tap-tag %d" % (20 + args.strength), "wait 0.3"):
            send(line)
        shot("dark-start.png")
        moves = 0
        result = None
        while moves < args.max_moves:
            send("wait-turn")
            said = answer()
            if said in RESULTS:
                result = said
                break
            send("fen")
            fen = answer()
            legal = subprocess.run([args.tool, "dark-moves"] + fen.split(), capture_output=True, text=True,
                                   check=True).stdout.split()
            send("move " + rng.choice(legal))
            moves += 1
        send("wait 1")
        shot("dark-result.png")
        send("quit")
        status = game.wait()
        print("%s after %d moves (game status %d)" % (result or "no result", moves, status))
        return 0 if result and status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
