// The engines and the repetition rule: none of them walks into a loss by perpetual
// check, and none of them misses the win that the other side's perpetual check gives.
// The checking side is behind in material (its rook against black's rook and cannon),
// so an engine that took a repetition for a draw would give check again when checking
// and step out of the repetition when checked.
#include "tests/Game/Logic/AI/EngineProbe.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Referee.h"
#include "tests/Game/Logic/FenBuilder.h"
#include "tests/Game/Logic/PlayMoves.h"

#include <gtest/gtest.h>

namespace {

// Red: king f0, advisors d0 and e1, rook i8. Black: king d9, rook a4, cannon b4. The
// rook checks on rows 9 and 8 in turn while the king steps between d9 and d8.
const std::string kFen =
    fenOf({{5, 'K'}, {3, 'A'}, {13, 'A'}, {80, 'R'}, {84, 'k'}, {36, 'r'}, {37, 'c'}}, 'r');
// The same with a red horse on d7 that the king checked on d8 could take instead.
const std::string kBaitFen =
    fenOf({{5, 'K'}, {3, 'A'}, {13, 'A'}, {80, 'R'}, {66, 'H'}, {84, 'k'}, {36, 'r'}, {37, 'c'}}, 'r');
const std::vector<std::string> kCycle = {"i8i9", "d9d8", "i9i8", "d8d9", "i8i9", "d9d8", "i9i8"};

// Tern's search knows no repetitions: its adapter holds it to the rule, so Tern plays
// here through the adapter, as the game would have it play.
std::string ternAdapterMove(const std::string& fen, const std::vector<std::string>& moves, int depth, long) {
    const engineprobe::SavedTernOptions savedOptions;
    terntest::resetEngineOptions(depth);
    AI_Tern adapter("Tern Engine Lib");
    if (adapter.initGame(fen, {}, -1) != 0) return std::string();
    for (const std::string& m : moves) {
        int from = -1;
        int to = -1;
        if (!Notation::parseMoveText(m, from, to)) return std::string();
        adapter.humanMove(from, to);
    }
    return adapter.genMove();
}

std::vector<engineprobe::Engine> engines() {
    return {{"crane", engineprobe::craneMove}, {"kite", engineprobe::kiteMove}, {"tern", ternAdapterMove}};
}

class PerpetualCheck : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    // The game after `plies` moves of the cycle and the engine's answer; the side to move
    // after both in `side`. False when the answer is not a legal move.
    bool playAnswer(GameRule& board, int& side, const std::string& fen, const std::vector<std::string>& line,
                    const std::string& answer) {
        side = board.readFEN(fen);
        return playMoves(board, side, line).empty() && playMoves(board, side, {answer}).empty();
    }
};

} // namespace

// After six moves red's rook on i9 would check again from i8, and black's king would
// step back to d9 for the third time: the rules would give black the game.
TEST_F(PerpetualCheck, NoEngineGivesTheCheckThatLosesByRepetition) {
    const std::vector<std::string> line(kCycle.begin(), kCycle.end() - 1);
    for (const auto& engine : engines()) {
        for (int depth : {3, 5}) {
            const std::string answer = engine.bestMove(kFen, line, depth, 1);
            SCOPED_TRACE(std::string(engine.name) + " depth " + std::to_string(depth) + " played " + answer);
            GameRule board;
            int side = 0;
            ASSERT_TRUE(playAnswer(board, side, kFen, line, answer));
            EXPECT_EQ(Referee::judge(board, side).winner(), -1);
            // No reply of black's wins by the rules.
            for (const auto& reply : board.GenMove(side)) {
                board.move(reply);
                EXPECT_NE(Referee::judge(board, 1 - side),
                          GameResult::win(1, GameResult::Reason::PerpetualCheck))
                    << "after " << Notation::moveText(reply->from()->getCellId(), reply->to()->getCellId());
                board.undo();
            }
        }
    }
}

// After seven moves black, checked on d8, wins by stepping back to d9, rather than by
// taking the horse on d7 (or without it).
TEST_F(PerpetualCheck, EveryEngineTakesTheWinTheOtherSidesPerpetualCheckGives) {
    for (const auto& engine : engines()) {
        for (const std::string& fen : {kFen, kBaitFen}) {
            for (int depth : {3, 5}) {
                const std::string answer = engine.bestMove(fen, kCycle, depth, 1);
                SCOPED_TRACE(std::string(engine.name) + " depth " + std::to_string(depth) + " played " +
                             answer + " in " + fen);
                GameRule board;
                int side = 0;
                ASSERT_TRUE(playAnswer(board, side, fen, kCycle, answer));
                EXPECT_EQ(Referee::judge(board, side),
                          GameResult::win(1, GameResult::Reason::PerpetualCheck));
            }
        }
    }
}
