// `quorlin-tool uci --engine NAME`: a UCI loop on standard input and output over the
// engine's UciDriver. A search runs on a thread of its own while the loop goes on
// reading: "stop" ends it at once, "isready" is answered at once, and every other
// command waits until the search has answered.
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"
#include "tools/quorlin-tool/UciDriver.h"
#include "tools/quorlin-tool/UciText.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <chrono>
#include <future>
#include <iostream>
#include <sstream>

namespace {

// Checks a position and its moves with the rules: one king of each side in its palace,
// the side not to move not in check, and every move legal in turn.
bool checkPosition(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
    auto rule = GameRule::create();
    // An empty FEN means the starting position, in which side 0 moves first.
    int side = 0;
    if (fen.empty()) {
        rule->resetGameBoard();
    } else {
        // The result is the side to move, 0 or 1; a negative value means the FEN was refused.
        side = tool::readTypedFen(fen, *rule, error);
        if (side < 0) return false;
        // 1 - side is the side that has just moved.
        if (rule->isCheckMate(1 - side)) {
            error = "the side not to move is in check";
            return false;
        }
    }
    // Replays the moves on the board, so each is judged in the position left by those before it.
    // Text that cannot be parsed leaves made false and gets the same error as an illegal move.
    for (const auto& m : moves) {
        bool made = false;
        int from = -1, to = -1;
        if (Notation::parseMoveText(m, from, to)) {
            for (const auto& g : rule->GenMove(side)) {
                if (g->from()->getCellId() == from && g->to()->getCellId() == to) {
                    // The list was generated for the board before this move, so the loop leaves it
                    // at once.
                    rule->move(g);
                    made = true;
                    break;
                }
            }
        }
        if (!made) {
            error = "illegal move " + m;
            return false;
        }
        side ^= 1;
    }
    return true;
}

std::string joinNames() {
    std::string names;
    for (const auto& n : tool::uciDriverNames())
        names += (names.empty() ? "" : ", ") + n;
    return names;
}

// Called by the reading loop and by the search thread, possibly at the same moment, as when
// "isready" comes during a search.
void reply(const std::string& line) {
    tool::uciLine(line);
}

// The search started by the last "go", while it has not been waited for.
class RunningSearch {
public:
    // Stays true after the best move has been printed, until finish() collects the result.
    bool active() const { return result.valid(); }

    // The limits are copied because handleGo's own are gone while the search still runs; the
    // driver is only referenced and must outlive it. The async policy matters: a deferred task
    // would never become ready, and the stop loop in finish() would not end.
    void start(tool::UciDriver& driver, const tool::GoLimits& limits) {
        result = std::async(std::launch::async, [&driver, limits] {
            const std::string move = driver.go(limits);
            reply("bestmove " + (move.empty() ? std::string("(none)") : move));
        });
    }

    // Waits for the search to answer; with `stop`, asks it to stop until it has (a
    // request made just before its search began would be forgotten).
    void finish(tool::UciDriver& driver, bool stop) {
        // An empty future may not be waited on, so "stop" without a search does nothing.
        if (!active()) return;
        if (stop) {
            do
                driver.stop();
            while (result.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready);
        }
        // Waits if need be, rethrows an exception from the search, and empties the future so that
        // active() is false again.
        result.get();
    }

private:
    std::future<void> result;
};

// Joins the FEN's words with single spaces up to "moves". "startpos" leaves fen empty, which
// checkPosition takes as the starting position.
void handlePosition(tool::UciDriver& driver, std::istringstream& in) {
    std::string word;
    in >> word;
    std::string fen;
    std::vector<std::string> moves;
    if (word == "fen") {
        while (in >> word && word != "moves")
            fen += (fen.empty() ? "" : " ") + word;
        if (fen.empty()) {
            reply("info string error: position fen needs a FEN");
            return;
        }
    } else if (word == "startpos") {
        in >> word;
    } else {
        reply("info string error: position needs startpos or fen");
        return;
    }
    // When nothing follows the position, the failed read leaves word as it was, so moves stays
    // empty.
    if (word == "moves")
        while (in >> word)
            moves.push_back(word);
    std::string error;
    // The driver is given only a position that has passed the rules.
    if (!checkPosition(fen, moves, error) || !driver.setPosition(fen, moves, error))
        reply("info string error: " + error);
}

// Accepts a whole word that is a number above zero: "12" passes, while "12x" fails because only 2
// of its 3 characters were used. Text without a number, or one too large for int, throws and gives
// false. The value may already be changed when the result is false.
bool readNumber(std::istringstream& in, int& value) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        value = std::stoi(word, &used);
        return used == word.size() && value > 0;
    } catch (...) {
        return false;
    }
}

// Words other than depth and movetime are skipped: "go wtime 1000 depth 5" sets only the depth. A
// bad number returns before any search starts.
void handleGo(tool::UciDriver& driver, std::istringstream& in, RunningSearch& search) {
    tool::GoLimits limits;
    std::string word;
    while (in >> word) {
        if (word == "depth" && !readNumber(in, limits.depth)) {
            reply("info string error: go depth needs a positive number");
            return;
        }
        if (word == "movetime" && !readNumber(in, limits.movetimeMs)) {
            reply("info string error: go movetime needs a positive number");
            return;
        }
    }
    search.start(driver, limits);
}

void handleSetOption(tool::UciDriver& driver, std::istringstream& in) {
    std::string word;
    std::string name;
    std::string value;
    // Points at the text that the next words extend, so names and values may have several words.
    // "name Seed value 7" gives "Seed" and "7"; words before either keyword are dropped.
    std::string* target = nullptr;
    while (in >> word) {
        if (word == "name") {
            target = &name;
        } else if (word == "value") {
            target = &value;
        } else if (target) {
            *target += (target->empty() ? "" : " ") + word;
        }
    }
    std::string error;
    if (name.empty()) {
        reply("info string error: setoption needs a name");
    } else if (!driver.setOption(name, value, error)) {
        reply("info string error: " + error);
    }
}

int runUci(const std::vector<std::string>& args) {
    std::string engine = "crane";
    for (size_t i = 0; i < args.size(); ++i) {
        // An --engine with no name after it falls through to the unknown argument error.
        if (args[i] == "--engine" && i + 1 < args.size()) {
            engine = args[++i];
        } else {
            return tool::usageError("uci: unknown argument '" + args[i] + "'");
        }
    }
    auto driver = tool::makeUciDriver(engine);
    if (!driver) return tool::usageError("uci: unknown engine '" + engine + "' (known: " + joinNames() + ")");

    // Declared after the driver and so destroyed before it; destroying the future waits for a
    // search still running, which uses the driver.
    RunningSearch search;
    std::string line;
    while (std::getline(std::cin, line)) {
        // getline removes only the line feed, so a line ended by CR LF still has its carriage
        // return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        if (command == "stop") {
            search.finish(*driver, true);
            continue;
        }
        if (command == "isready") {
            reply("readyok");
            continue;
        }
        // After this wait no search is using the driver, so the commands below may change it or
        // start another search.
        search.finish(*driver, false);
        if (command == "uci") {
            reply("id name " + driver->engineName());
            reply("id author Quorlin");
            reply("option name Level type spin default 10 min 0 max 12");
            reply("option name Book type check default true");
            reply("option name Seed type spin default 0 min 0 max 2147483647");
            reply("uciok");
        } else if (command == "ucinewgame") {
            driver->newGame();
        } else if (command == "position") {
            handlePosition(*driver, in);
        } else if (command == "go") {
            handleGo(*driver, in, search);
        } else if (command == "setoption") {
            handleSetOption(*driver, in);
        } else if (command == "quit") {
            break;
        } else {
            reply("info string error: unknown command " + command);
        }
    }
    // Input may end during a search; waiting lets its best move be printed. After "quit" nothing
    // is left to wait for.
    search.finish(*driver, false);
    return 0;
}

} // namespace

// The engine names here are fixed text, unlike those from joinNames(), so a change of engines must
// be made here too.
QUORLIN_TOOL_COMMAND("uci", "uci [--engine NAME]  UCI loop on standard input (engines: crane, kite, tern)",
                     runUci)
