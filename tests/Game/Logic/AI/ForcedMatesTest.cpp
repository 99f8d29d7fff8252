// Forced mates the engines must play out against every defence: positions won by
// zugzwang or stalemate (the side without a legal move loses), where a null move that
// passes for the defender would hide the win.
#include "tests/Game/Logic/AI/EngineProbe.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Mate {
    int moves; // the winner's moves to the mate
    std::string fen;
};

// Plays the engine's moves for the side to move against every legal reply. True when
// every line ends, within `moves` engine moves, with the defender left without a move;
// otherwise `failure` tells the line that escaped.
bool converts(const engineprobe::Engine& engine, const std::string& fen, GameRule& rule, int side,
              std::vector<std::string>& line, int moves, int depth, long seed, std::string& failure) {
    const std::string text = engine.bestMove(fen, line, depth, seed);
    const auto move = kitetest::legalMove(rule, side, text);
    std::string played;
    for (const auto& m : line)
        played += m + " ";
    if (!move) {
        failure = "no legal move (" + text + ") after: " + played;
        return false;
    }
    rule.move(move);
    line.push_back(text);
    const auto replies = rule.GenMove(1 - side);
    bool won = replies.empty();
    if (!won && moves > 1) {
        won = true;
        for (size_t i = 0; won && i < replies.size(); ++i) {
            rule.move(replies[i]);
            line.push_back(
                Utility::toComputerMove(replies[i]->from()->getCellId(), replies[i]->to()->getCellId()));
            won = converts(engine, fen, rule, side, line, moves - 1, depth, seed, failure);
            line.pop_back();
            rule.undo();
        }
    } else if (!won) {
        failure = "no mate after: " + played + text;
    }
    line.pop_back();
    rule.undo();
    return won;
}

std::string convertFailure(const engineprobe::Engine& engine, const Mate& mate, int depth, long seed) {
    GameRule rule;
    const int side = rule.readFEN(mate.fen);
    if (side < 0) return "unreadable FEN";
    std::vector<std::string> line;
    std::string failure;
    if (converts(engine, mate.fen, rule, side, line, mate.moves, depth, seed, failure)) return std::string();
    return failure;
}

std::vector<Mate> zugzwangMates() {
    std::vector<Mate> mates;
    std::istringstream in(testsupport::fixture("engines/zugzwang-mates.txt"));
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        Mate m;
        std::istringstream fields(text);
        fields >> m.moves;
        std::getline(fields >> std::ws, m.fen);
        mates.push_back(m);
    }
    return mates;
}

class ForcedMates : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
};

} // namespace

// The committed set is what the exact prover says it is.
TEST_F(ForcedMates, TheZugzwangSetHoldsProvedMates) {
    const auto mates = zugzwangMates();
    ASSERT_GE(mates.size(), 4u);
    for (const Mate& m : mates) {
        const auto proof = testsupport::runTool(QUORLIN_TOOL_PATH, {"puzzles", "prove", m.fen});
        ASSERT_EQ(proof.exitCode, 0) << m.fen << "\n" << proof.err;
        EXPECT_EQ(
            testsupport::splitLines(proof.out).at(0).rfind("mate in " + std::to_string(m.moves) + ":", 0), 0u)
            << m.fen << "\n"
            << proof.out;
    }
}

// Every engine converts every mate of the set at depth 2n + 1.
TEST_F(ForcedMates, EveryEngineConvertsTheZugzwangSet) {
    for (const auto& engine : engineprobe::engines()) {
        for (const Mate& m : zugzwangMates()) {
            for (long seed : {1L, 2L, 3L}) {
                EXPECT_EQ(convertFailure(engine, m, 2 * m.moves + 1, seed), "")
                    << engine.name << " " << m.fen << " seed " << seed;
            }
        }
    }
}

// The two positions in which Kite's null move used to give the mate away: a pawn move
// that leaves black without a legal move, and a horse move that puts red in zugzwang.
// Every seed, at every depth that reaches the mate (2n - 1 plies and more).
TEST_F(ForcedMates, KiteConvertsAtEveryDepthThatReachesTheMate) {
    const engineprobe::Engine kite{"kite", engineprobe::kiteMove};
    const struct {
        Mate mate;
        int firstDepth;
        int lastDepth;
    } cases[] = {
        {{1, "3k5/9/4P1H2/9/P8/2E6/9/3AK4/9/5A3 r"}, 1, 6},
        {{3, "5ke2/4a4/9/9/2e6/H5h2/9/5A3/3p1K3/9 b"}, 5, 8},
    };
    for (const auto& c : cases) {
        for (int depth = c.firstDepth; depth <= c.lastDepth; ++depth) {
            for (long seed = 1; seed <= 24; ++seed) {
                const std::string failure = convertFailure(kite, c.mate, depth, seed);
                ASSERT_EQ(failure, "") << c.mate.fen << " depth " << depth << " seed " << seed;
            }
        }
    }
}
