#!/usr/bin/python3
"""Plays one build of Kite against another through `quorlin-tool uci --engine kite`.

Every opening of a fixed list is played twice at each depth, once with each build as red,
so both builds meet the same positions with either colour. Each move is a fixed-depth
search ("go depth N", the search depth of level N) with the same seed for both builds.
A game ends when the side to move has no move or resigns (the driver answers
"bestmove (none)"): that side loses. A move the driver refuses is a loss for the side
that played it. After --max-plies plies the game counts as drawn.

    tools/kite-match.py --new build/release/tools/quorlin-tool --old OLD/quorlin-tool \
        [--depths 4 6] [--jobs 2] [--max-plies 160]

Prints one line per game and the score of the new build at each depth and in all.
"""
import argparse
import itertools
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

RED_FIRST = ["h2e2", "b2e2", "h0g2", "b0c2", "c3c4", "g3g4", "c0e2", "g0e2", "h2d2", "b2c2"]
BLACK_FIRST = ["h7e7", "h9g7", "b9c7", "c6c5", "g6g5"]
OPENINGS = [[r, b] for r, b in itertools.product(RED_FIRST, BLACK_FIRST)]


class Engine:
    def __init__(self, tool):
        self.proc = subprocess.Popen([tool, "uci", "--engine", "kite"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")

    def ask(self, moves, depth):
        """The engine's answer to the position after `moves`: a move, None for no move,
        or "error" when the driver refused the position."""
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send("go depth %d" % depth)
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            if line.startswith("info string error"):
                return "error"
            if line.startswith("bestmove"):
                move = line.split()[1]
                return None if move == "(none)" else move

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        self.proc.wait()


def play(args, opening, depth, new_is_red, seed):
    """1 when the new build wins, 0.5 for a draw, 0 for a loss."""
    engines = [Engine(args.new), Engine(args.old)]
    try:
        for e in engines:
            e.send("setoption name Seed value %d" % seed)
        red, black = (engines[0], engines[1]) if new_is_red else (engines[1], engines[0])
        moves = list(opening)
        # The openings are checked by asking for a move after them.
        while len(moves) < args.max_plies:
            mover = red if len(moves) % 2 == 0 else black
            answer = mover.ask(moves, depth)
            if answer == "error" and len(moves) == len(opening):
                raise RuntimeError("opening %s refused" % " ".join(opening))
            if answer is None or answer == "error":
                new_moved = (mover is engines[0])
                return (0.0 if new_moved else 1.0), moves
            moves.append(answer)
        return 0.5, moves
    finally:
        for e in engines:
            e.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--new", required=True, help="quorlin-tool of the build under test")
    parser.add_argument("--old", required=True, help="quorlin-tool of the build to compare with")
    parser.add_argument("--depths", type=int, nargs="+", default=[4, 6])
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--max-plies", type=int, default=160)
    args = parser.parse_args()

    games = []
    for depth in args.depths:
        for index, opening in enumerate(OPENINGS):
            for new_is_red in (True, False):
                games.append((opening, depth, new_is_red, 1000 + index))

    def run(game):
        opening, depth, new_is_red, seed = game
        score, moves = play(args, opening, depth, new_is_red, seed)
        print("depth %d  %s  new as %s  %s  %d plies" % (depth, " ".join(opening), "red" if new_is_red else "black",
                                                       {1.0: "win", 0.5: "draw", 0.0: "loss"}[score], len(moves)),
              flush=True)
        return depth, score

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(run, games))

    def summary(label, scores):
        wins = scores.count(1.0)
        draws = scores.count(0.5)
        losses = scores.count(0.0)
        print("%s: new %d wins, %d draws, %d losses in %d games (score %.1f of %d)" %
              (label, wins, draws, losses, len(scores), sum(scores), len(scores)))

    for depth in args.depths:
        summary("depth %d" % depth, [s for d, s in results if d == depth])
    summary("all", [s for _, s in results])
    return 0


if __name__ == "__main__":
    sys.exit(main())
