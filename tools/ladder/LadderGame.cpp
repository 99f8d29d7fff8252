/*
 * Referees a game between two child processes, with its own board deciding what is legal and when
 * the game ends. playGame starts both players, replays the opening, then loops: look for an end,
 * ask the side to move, check the reply, pass it on. Moves go through legalMove first, so a player
 * is told only of moves that the rules generated. The lambdas play and lose share the side to move
 * and the result with the loop.
 */
#include "tools/ladder/LadderGame.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace ladder {

namespace {

// A player process with a line pipe each way.
class PlayerProcess {
public:
    // A failed pipe or fork leaves both streams null, which ok() reports.
    PlayerProcess(const std::string& program, const std::string& name, unsigned seed) {
        // Everything the child needs is made before the fork: between fork and exec it
        // only duplicates descriptors. The pipes close on exec, so no other game's player
        // inherits them.
        const std::string seedText = std::to_string(seed);
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0) return;
        if (pipe2(fromChild, O_CLOEXEC) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The copies made by dup2 do not close on exec, so only descriptors 0 and 1 of the
            // pipes reach the player.
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            execl(program.c_str(), program.c_str(), "--player", name.c_str(), "--seed", seedText.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the stream buffers copied from the parent;
            // the parent still has its streams and learns of the failure when receive() comes back
            // empty.
            _exit(127);
        }
        // The parent must drop the child's ends: while it held the write end itself, it would
        // never see end of file from a dead player.
        close(toChild[0]);
        close(fromChild[1]);
        if (pid_ < 0) {
            close(toChild[1]);
            close(fromChild[0]);
            return;
        }
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~PlayerProcess() {
        // The player has to be told to quit, and its input closed, before the wait; otherwise both
        // would wait for each other.
        if (in_) {
            std::fputs("quit\n", in_);
            std::fclose(in_);
        }
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    bool ok() const { return in_ && out_; }
    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), in_);
        // A pipe stream is buffered, so without the flush the player would not see the line while
        // the referee waits for its answer.
        std::fflush(in_);
    }
    // The next answer line without its newline; empty when the process has ended.
    std::string receive() {
        char buffer[256];
        if (!std::fgets(buffer, sizeof buffer, out_)) return {};
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        return line;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

// The legal move of `side` with this move text, or null.
std::shared_ptr<GameMove> legalMove(GameRule& rule, int side, const std::string& text) {
    // Only moves of the given side are searched, so a text that moves the opponent's piece finds
    // no match.
    int from = 0, to = 0;
    if (!Notation::parseMoveText(text, from, to)) return nullptr;
    for (const auto& m : rule.GenMove(side))
        if (m->from()->getCellId() == from && m->to()->getCellId() == to) return m;
    return nullptr;
}

} // namespace

GameResult playGame(const std::string& program, const GameSetup& setup) {
    GameResult result;
    // Writing to a player that has died would otherwise kill this process. Now the write fails and
    // the next receive() returns an empty line.
    std::signal(SIGPIPE, SIG_IGN);
    // Seed 3 gives 7 and 8, seed 4 gives 9 and 10: neighbouring games share no player seed.
    PlayerProcess red(program, setup.red, setup.seed * 2 + 1);
    PlayerProcess black(program, setup.black, setup.seed * 2 + 2);
    if (!red.ok() || !black.ok()) {
        result.reason = "error";
        return result;
    }
    PlayerProcess* players[2] = {&red, &black};
    GameRule rule;
    rule.resetGameBoard();
    std::map<std::string, int> seen;
    int side = 0;
    const auto play = [&](const std::shared_ptr<GameMove>& m, const std::string& text) {
        rule.move(m);
        // The receiver is picked before side changes over.
        players[1 - side]->send("human " + text);
        side = 1 - side;
        ++result.plies;
    };
    for (const std::string& text : setup.opening) {
        const auto m = legalMove(rule, side, text);
        if (!m) {
            result.reason = "error";
            result.illegal = text;
            return result;
        }
        // The side to move did not choose this move, so it must be told as well; in the main loop
        // only the opponent is.
        players[side]->send("human " + text);
        play(m, text);
    }
    // The side to move is the loser: 0 for red when side is 0, otherwise 1.
    const auto lose = [&](const char* reason) {
        result.redScore = side == 0 ? 0.0 : 1.0;
        result.reason = reason;
        return result;
    };
    while (true) {
        if (rule.GenMove(side).empty()) return lose("mate");
        if (rule.canDraw()) {
            result.reason = "rules draw";
            return result;
        }
        // The same board with the other side to move is a different position, hence the suffix.
        // Counting starts with the position after the opening.
        if (++seen[rule.writeFEN() + (side ? " b" : " r")] >= 3) {
            result.reason = "repetition";
            return result;
        }
        // plies includes the opening moves.
        if (result.plies >= setup.maxPlies) {
            result.reason = "ply cap";
            return result;
        }
        players[side]->send("go");
        const std::string answer = players[side]->receive();
        if (answer.empty()) return lose("illegal");
        if (answer == "resign") return lose("resign");
        char text[16] = {};
        long long ms = 0;
        // Both fields are required, so a move without its time is refused. The width 15 leaves
        // room for the terminator in text.
        if (std::sscanf(answer.c_str(), "move %15s %lld", text, &ms) != 2) {
            result.illegal = answer;
            return lose("illegal");
        }
        const auto m = legalMove(rule, side, text);
        if (!m) {
            result.illegal = text;
            return lose("illegal");
        }
        (side == 0 ? result.redMs : result.blackMs).push_back(ms);
        play(m, text);
    }
}

} // namespace ladder
