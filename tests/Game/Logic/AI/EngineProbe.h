#pragma once
// One search of each engine on a given position, for the tests that hold the three
// engines to the same task: the position is set up afresh (FEN, then the moves played),
// the book is off, the depth fixed and the time unlimited. And the engines' adapters,
// for the tests that play them as the game does.
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"
#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engineprobe {

// The engine's move string for the position, or an empty text when it set up nothing or
// found no move. `seed` seeds the random numbers (the root noise of Crane and Kite).
using BestMove = std::function<std::string(const std::string& fen, const std::vector<std::string>& moves,
                                           int depth, long seed)>;

struct Engine {
    const char* name;
    BestMove bestMove;
};

inline std::string craneMove(const std::string& fen, const std::vector<std::string>& moves, int depth,
                             long seed) {
    cranetest::setUp(fen, depth);
    for (const std::string& m : moves)
        if (!cranetest::play(m)) return std::string();
    srand48(seed);
    return Notation::moveTextOfDigits(Crane::generate_move());
}

inline std::string kiteMove(const std::string& fen, const std::vector<std::string>& moves, int depth,
                            long seed) {
    if (!kitetest::setupFen(fen)) return std::string();
    for (const std::string& m : moves)
        kite::OnOpponentMove(m);
    kite::MaxDepth = depth;
    kite::MovesLeft = 1;
    kite::TimeLeft = 1 << 30;
    srand48(seed);
    return kite::GenerateNextMove();
}

// Puts back, when it goes, every Tern switch as it found it (the option store is shared
// by every engine of the process).
class SavedTernOptions {
public:
    SavedTernOptions() {
        for (const char* key : kKeys)
            saved.emplace_back(key, tern::Options::_defaultOptions.getValue(key));
    }
    ~SavedTernOptions() {
        for (const auto& [key, value] : saved)
            tern::Options::_defaultOptions.setValue(key, value);
    }
    SavedTernOptions(const SavedTernOptions&) = delete;
    SavedTernOptions& operator=(const SavedTernOptions&) = delete;

private:
    static constexpr const char* kKeys[] = {"quiescence", "useOpeningBook", "search",     "nullmove",
                                            "verifynull", "hash",           "hashadjust", "iterative",
                                            "post",       "qnull",          "qhash",      "searchPly"};
    std::vector<std::pair<std::string, std::string>> saved;
};

inline std::string ternMove(const std::string& fen, const std::vector<std::string>& moves, int depth,
                            long /*seed*/) {
    const SavedTernOptions savedOptions;
    terntest::resetEngineOptions(depth);
    tern::Board board;
    if (!board.setPosition(fen)) return std::string();
    for (const std::string& m : moves)
        board.makeMove(tern::Move(m));
    tern::Lawyer lawyer(board);
    tern::ternEngine engine(board, lawyer);
    engine.think();
    const tern::Move move = engine.getMove();
    return move.isNull() ? std::string() : move.getText();
}

inline std::vector<Engine> engines() {
    return {{"crane", craneMove}, {"kite", kiteMove}, {"tern", ternMove}};
}

// Each engine's adapter, as the game's engine factory makes it.
struct Adapter {
    const char* name;
    std::function<AIEngineLibPtr()> create;
};

inline std::vector<Adapter> adapters() {
    return {{"Crane", [] { return AI_Crane::CreateAIEngineLib(); }},
            {"Kite", [] { return AI_Kite::CreateAIEngineLib(); }},
            {"Tern", [] { return AI_Tern::CreateAIEngineLib(); }}};
}

} // namespace engineprobe
