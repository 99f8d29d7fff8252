"""The game run headless on a data folder with its script read from standard input, as
the programs that play whole games through `quorlin --script -` drive it."""
import subprocess
import sys


class ScriptedGame:
    def __init__(self, game, data):
        self.run = subprocess.Popen([game, "--headless", "--data-dir", data, "--script", "-"],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, *lines):
        """Writes script lines, in order."""
        for line in lines:
            self.run.stdin.write(line + "\n")
        self.run.stdin.flush()

    def answer(self):
        """The next line the game prints; ends the program when the game ended without one."""
        line = self.run.stdout.readline()
        if not line:
            sys.exit("the game ended without an answer (status %s)" % self.run.wait())
        return line.strip()

    def wait(self):
        """The game's exit status, once it has ended."""
        return self.run.wait()
