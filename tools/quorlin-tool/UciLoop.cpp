#include "tools/quorlin-tool/UciLoop.h"

#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/UciText.h"

#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <future>
#include <iterator>
#include <sstream>

namespace tool {

namespace {

// Checks a position and its moves with the rules: one king of each side in its palace,
// the side to move unable to take the other general, and every move legal in turn.
bool checkPosition(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
    auto rule = GameRule::create();
    int side = 0;
    if (fen.empty()) {
        rule->resetGameBoard();
    } else {
        side = readTypedFen(fen, *rule, error);
        if (side < 0) return false;
    }
    for (const auto& m : moves) {
        bool made = false;
        int from = -1, to = -1;
        if (Notation::parseMoveText(m, from, to)) {
            for (const auto& g : rule->GenMove(side)) {
                if (g->from()->getCellId() == from && g->to()->getCellId() == to) {
                    rule->move(g);
                    made = true;
                    break;
                }
            }
        }
        if (!made) {
            error = "illegal move " + Utils::shortened(m);
            return false;
        }
        side ^= 1;
    }
    return true;
}

void reply(const std::string& line) {
    uciLine(line);
}

// An error line; what it echoes of the input is cut short.
void replyError(const std::string& why) {
    reply("info string error: " + Utils::shortened(why, 256));
}

// The search started by the last "go", while it has not been waited for.
class RunningSearch {
public:
    bool active() const { return result.valid(); }

    void start(UciDriver& driver, const GoLimits& limits) {
        result = std::async(std::launch::async, [&driver, limits] {
            const std::string move = driver.go(limits);
            reply("bestmove " + (move.empty() ? std::string("(none)") : move));
        });
    }

    // Waits for the search to answer; with `stop`, asks it to stop until it has (a
    // request made just before its search began would be forgotten).
    void finish(UciDriver& driver, bool stop) {
        if (!active()) return;
        if (stop) {
            do
                driver.stop();
            while (result.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready);
        }
        result.get();
    }

private:
    std::future<void> result;
};

void handlePosition(UciDriver& driver, std::istringstream& in) {
    std::string word;
    in >> word;
    std::string fen;
    std::vector<std::string> moves;
    if (word == "fen") {
        while (in >> word && word != "moves")
            fen += (fen.empty() ? "" : " ") + word;
        if (fen.empty()) {
            replyError("position fen needs a FEN");
            return;
        }
    } else if (word == "startpos") {
        in >> word;
    } else {
        replyError("position needs startpos or fen");
        return;
    }
    if (word == "moves")
        while (in >> word)
            moves.push_back(word);
    std::string error;
    if (!checkPosition(fen, moves, error) || !driver.setPosition(fen, moves, error)) replyError(error);
}

// The number after a word of "go": a whole decimal number from `low` up that fits 64
// bits (unsigned ones when `low` is 0 or more, kept as at most INT64_MAX); false for
// anything else (a word, a fraction, a number beyond 64 bits, nothing).
bool readWhole(std::istringstream& in, int64_t low, int64_t& value) {
    std::string word;
    if (!(in >> word)) return false;
    const char* end = word.data() + word.size();
    if (low < 0) {
        const auto [stop, code] = std::from_chars(word.data(), end, value);
        return code == std::errc() && stop == end && value >= low;
    }
    uint64_t whole = 0;
    const auto [stop, code] = std::from_chars(word.data(), end, whole);
    if (code != std::errc() || stop != end || whole < uint64_t(low)) return false;
    value = whole > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(whole);
    return true;
}

void handleGo(UciDriver& driver, std::istringstream& in, RunningSearch& search) {
    // The numbers "go" may carry: the depth and movetime this loop uses, and the clock
    // and count limits it reads only to check (the drivers search by depth or time).
    struct Limit {
        const char* word;
        int64_t low;
        const char* need;
    };
    static const Limit kLimits[] = {
        {"depth", 1, "a positive number"},        {"movetime", 1, "a positive number"},
        {"wtime", INT64_MIN, "a whole number"},   {"btime", INT64_MIN, "a whole number"},
        {"winc", 0, "a whole number, 0 or more"}, {"binc", 0, "a whole number, 0 or more"},
        {"movestogo", 1, "a positive number"},    {"nodes", 1, "a positive number"},
        {"mate", 1, "a positive number"},
    };
    GoLimits limits;
    std::string word;
    while (in >> word) {
        const auto* limit = std::find_if(std::begin(kLimits), std::end(kLimits),
                                         [&](const Limit& l) { return word == l.word; });
        if (limit == std::end(kLimits)) continue; // infinite, ponder, searchmoves and its moves
        int64_t value = 0;
        if (!readWhole(in, limit->low, value) ||
            ((word == "depth" || word == "movetime") && value > INT_MAX)) {
            replyError("go " + word + " needs " + limit->need + " that fits " +
                       (word == "depth" || word == "movetime" ? "32" : "64") + " bits; go ignored");
            return;
        }
        if (word == "depth") limits.depth = int(value);
        if (word == "movetime") limits.movetimeMs = int(value);
    }
    search.start(driver, limits);
}

void handleSetOption(UciDriver& driver, std::istringstream& in) {
    std::string word;
    std::string name;
    std::string value;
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
        replyError("setoption needs a name");
    } else if (!driver.setOption(name, value, error)) {
        replyError(error);
    }
}

} // namespace

int runUciLoop(UciDriver& driver, std::istream& in) {
    RunningSearch search;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        if (command == "stop") {
            search.finish(driver, true);
            continue;
        }
        if (command == "isready") {
            reply("readyok");
            continue;
        }
        search.finish(driver, false);
        if (command == "uci") {
            reply("id name " + driver.engineName());
            reply("id author Quorlin");
            reply("option name Level type spin default 10 min 0 max 12");
            reply("option name Book type check default true");
            reply("option name Seed type spin default 0 min 0 max 2147483647");
            reply("uciok");
        } else if (command == "ucinewgame") {
            driver.newGame();
        } else if (command == "position") {
            handlePosition(driver, in);
        } else if (command == "go") {
            handleGo(driver, in, search);
        } else if (command == "setoption") {
            handleSetOption(driver, in);
        } else if (command == "quit") {
            break;
        } else {
            replyError("unknown command " + Utils::shortened(command));
        }
    }
    search.finish(driver, false);
    return 0;
}

} // namespace tool
