#!/usr/bin/python3
"""Plays one whole normal game against the computer through `quorlin --script -`.

The game runs headless on a fresh data folder; this program answers every `turn` with a
random legal move (from `quorlin-tool moves`) until the game ends, then prints the
result and the number of moves it played. Exit status 0 when the game reached a result.
With --colour red|black|alternate the player chooses that colour in the room's settings
before pressing Start; with black the computer must open the game with red's first move,
and every position the player is given must be black's to move. --language vi|en chooses
the language first, --shots DIR keeps screenshots of the choice, the opening and the
result. With --dark the game is one of dark chess, from the lobby's third mode at the
strength --boss 1 to 3, its moves from `quorlin-tool dark-moves`. With --two-players it
chooses "Two players" under the bosses and plays both sides (red then black, in turn),
each move checked to be of the side the position says; --turn-board first switches on the
settings' option that turns the board at each turn of such a game.

    /usr/bin/python3 tests/tools/play_game.py build/release/quorlin build/release/tools/quorlin-tool [--boss N] [--seed S] [--colour C] [--dark] [--two-players [--turn-board]]
"""
import argparse
import random
import subprocess
import sys
import tempfile

from scripted_game import ScriptedGame

RESULTS = ("won", "lost", "drawn")
START = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR"
# The settings dialog's colour buttons (their node tags).
COLOUR_TAGS = {"alternate": 5, "black": 6, "red": 7}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("tool")
    parser.add_argument("--boss", type=int, default=1, help="boss button 1 to 6")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-moves", type=int, default=300)
    parser.add_argument("--colour", choices=sorted(COLOUR_TAGS))
    parser.add_argument("--dark", action="store_true", help="dark chess, --boss the strength 1 to 3")
    parser.add_argument("--two-players", action="store_true", help="both sides played by this program")
    parser.add_argument("--turn-board", action="store_true", help="with --two-players: turn the board each turn")
    parser.add_argument("--language", choices=("vi", "en"))
    parser.add_argument("--shots", help="folder for screenshots")
    args = parser.parse_args()
    if args.dark and (args.colour or not 1 <= args.boss <= 3):
        parser.error("--dark takes a strength --boss 1 to 3 and plays red")
    if args.two_players and (args.dark or args.colour):
        parser.error("--two-players plays both sides of a normal game")
    if args.turn_board and not args.two_players:
        parser.error("--turn-board is an option of --two-players")
    rng = random.Random(args.seed)

    with tempfile.TemporaryDirectory() as data:
        game = ScriptedGame(args.game, data)
        send = game.send
        answer = game.answer

        def shot(name):
            if args.shots:
                send("screenshot %s/%s" % (args.shots, name))

        # Logo and loading, the lobby (and its settings for the language), the normal game,
        # a boss.
        send("wait-layer 4")
        send("wait 0.5")
        if args.language:
            language = 8 if args.language == "vi" else 9
            for line in ("tap-tag 4", "wait-layer 102", "wait 0.5", "tap-tag %d" % language, "wait 0.6"):
                send(line)
        if args.turn_board:
            # The lobby's settings: the option, then the dialog closed.
            for line in ("tap-tag 4", "wait-layer 102", "wait 0.5", "tap-tag 12", "wait 0.3", "tap-tag 1",
                         "wait 0.6"):
                send(line)
        if args.dark:
            opening = ("tap imgCoUp", "wait-layer 7", "wait 0.5", "tap-tag %d" % (20 + args.boss), "wait 0.3")
        else:
            # Two players: the card under the six bosses, tag 7.
            choice = 7 if args.two_players else args.boss
            opening = ("tap-tag 1", "wait-layer 104", "wait 0.5", "tap-tag %d" % choice, "wait-layer 5",
                       "wait 1")
        for line in opening:
            send(line)
        if args.colour:
            # The room's settings (its button tag 6), before Start: the colour.
            for line in ("tap-tag 6", "wait-layer 102", "wait 0.5", "tap-tag %d" % COLOUR_TAGS[args.colour],
                         "wait 0.3"):
                send(line)
            shot("1-colour-chosen.png")
            send("tap-tag 1")
            send("wait 0.6")
            shot("2-room-before-start.png")
        if not args.dark:
            send("tap-tag 50")
        moves = 0
        result = None
        opened = False
        while moves < args.max_moves:
            send("wait-turn")
            said = answer()
            if said in RESULTS:
                result = said
                break
            send("fen")
            fen = answer()
            if args.colour == "black":
                if not fen.endswith(" b"):
                    sys.exit("the player, black, was given red's turn: " + fen)
                if not opened:
                    opened = True
                    if fen.startswith(START):
                        sys.exit("the computer did not open the game with red's move: " + fen)
                    shot("3-computer-opened.png")
            if args.two_players:
                # Red opens, and the sides alternate: every move here is the side's to move.
                side = fen.split()[-1]
                if side != ("r" if moves % 2 == 0 else "b"):
                    sys.exit("move %d should be %s's: %s" % (moves + 1, "red" if moves % 2 == 0 else "black", fen))
                if moves == 1:
                    shot("3-two-players-black-to-move.png")
            command = [args.tool, "dark-moves"] + fen.split() if args.dark else [args.tool, "moves", fen]
            legal = subprocess.run(command, capture_output=True, text=True, check=True).stdout.split()
            send("move " + rng.choice(legal))
            moves += 1
        send("wait 3")
        shot("4-result.png")
        send("quit")
        status = game.wait()
        print("%s after %d moves (game status %d)" % (result or "no result", moves, status))
        return 0 if result and status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
