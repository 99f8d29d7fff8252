#!/usr/bin/python3
"""Plays one whole normal game against the computer through `quorlin --script -`.

The game runs headless on a fresh data folder; this program answers every `turn` with a
random legal move (from `quorlin-tool moves`) until the game ends, then prints the
result and the number of moves it played. Exit status 0 when the game reached a result.

    /usr/bin/python3 tests/tools/play_game.py build/release/quorlin build/release/tools/quorlin-tool [--boss N] [--seed S]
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
    parser.add_argument("--boss", type=int, default=1, help="boss button 1 to 6")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-moves", type=int, default=300)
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

        # Logo and loading, the lobby, the normal game, a boss, the start control.
        for line in ("wait-layer 4", "wait 0.5", "tap-tag 1", "wait-layer 104", "wait 0.5",
                     "tap-tag %d" % args.boss, "wait-layer 5", "wait 1", "tap-tag 50"):
            send(line)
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
            legal = subprocess.run([args.tool, "moves", fen], capture_output=True, text=True,
                                   check=True).stdout.split()
            send("move " + rng.choice(legal))
            moves += 1
        send("quit")
        status = game.wait()
        print("%s after %d moves (game status %d)" % (result or "no result", moves, status))
        return 0 if result and status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
