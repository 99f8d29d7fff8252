#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace tern;

namespace {

class TernAdapter : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setMuted(true);
        terntest::resetEngineOptions();
    }
    void TearDown() override {
        terntest::resetEngineOptions();
        Log::setMuted(false);
    }
};

TEST(TernAdapterLevel, SearchPlyIsSetOncePerProcess) {
    Log::setMuted(true);
    AI_Tern ai("Tern Engine Lib");
    // Run on its own (as the test runner does) the store starts empty and the first level
    // decides; in a shared process an earlier test may have decided already.
    const std::string before = Options::_defaultOptions.getValue("searchPly");
    EXPECT_EQ(ai.setDifficultyLevel(3), 0);
    const std::string decided = before.empty() ? "3" : before;
    EXPECT_EQ(Options::_defaultOptions.getValue("searchPly"), decided);
    EXPECT_EQ(ai.setDifficultyLevel(7), 0);
    EXPECT_EQ(Options::_defaultOptions.getValue("searchPly"), decided);
    ai.startGame("", {}, 12);
    EXPECT_EQ(Options::_defaultOptions.getValue("searchPly"), decided);
    Log::setMuted(false);
}

TEST_F(TernAdapter, NamesAndFactory) {
    auto ai = AI_Tern::CreateAIEngineLib();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(static_cast<AI_Tern&>(*ai).getName(), "Tern Engine Lib");
    EXPECT_EQ(AI_Tern(nullptr).getName(), "__UNKNOWN__");
    const std::string info = ai->getInfo();
    EXPECT_NE(info.find('\n'), std::string::npos);
}

TEST_F(TernAdapter, HumanMoveOfCells64To67IsTernMove19To22) {
    AI_Tern ai("Tern Engine Lib");
    ai.firstMove(1); // black moves first
    ai.startGame("", {}, 2);
    ASSERT_NE(ai.getBoard(), nullptr);
    EXPECT_EQ(ai.sideToMove(), tern::BLACK);
    ai.humanMove(64, 67); // row 7 column 1 to row 7 column 4: black's cannon to the centre
    ASSERT_EQ(ai.getBoard()->history().size(), 1u);
    EXPECT_EQ(ai.getBoard()->history().back().from, 19);
    EXPECT_EQ(ai.getBoard()->history().back().to, 22);
    EXPECT_EQ(ai.sideToMove(), tern::RED);
    ai.humanUnMove();
    EXPECT_TRUE(ai.getBoard()->history().empty());
    EXPECT_EQ(ai.getBoard()->getPosition(), "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b");
}

TEST_F(TernAdapter, RefusesMovesThatAreNotLegal) {
    AI_Tern ai("Tern Engine Lib");
    ai.startGame("", {}, 2);
    const std::string start = ai.getBoard()->getPosition();
    ai.humanMove(64, 67); // black's cannon, but red is to move
    ai.humanMove(40, 41); // empty point
    ai.humanMove(-1, 200);
    ai.onHumanMove("9999");
    ai.onHumanMove("12a2");
    ai.onHumanMove("124");
    ai.humanUnMove(); // nothing to take back
    EXPECT_EQ(ai.getBoard()->getPosition(), start);
    EXPECT_TRUE(ai.getBoard()->history().empty());
}

TEST_F(TernAdapter, GenMoveReturnsAMoveStringAlreadyMade) {
    AI_Tern ai("Tern Engine Lib");
    ai.firstMove(0);
    ai.startGame("", {}, 2);
    EXPECT_EQ(ai.sideToMove(), tern::RED);
    const std::string move = ai.genMove();
    ASSERT_EQ(move.size(), 4u);
    const auto [from, to] = Utility::toHumanMove(move);
    ASSERT_EQ(ai.getBoard()->history().size(), 1u);
    // The move string names cells (row 0 = red's back rank); Tern squares count from the top.
    EXPECT_EQ(ai.getBoard()->history().back().from, (9 - from / 9) * 9 + from % 9);
    EXPECT_EQ(ai.getBoard()->history().back().to, (9 - to / 9) * 9 + to % 9);
    EXPECT_EQ(ai.sideToMove(), tern::BLACK);
    // Reporting it back as a human move would be a second, illegal red move.
    ai.humanMove(from, to);
    EXPECT_EQ(ai.getBoard()->history().size(), 1u);
    ai.logBoard();
}

TEST_F(TernAdapter, InitGameTakesTheFenAndTheFirstSide) {
    AI_Tern ai("Tern Engine Lib");
    EXPECT_EQ(ai.initGame("4k4/9/9/9/9/9/9/9/9/3K5 b", {}, -1), 0);
    EXPECT_EQ(ai.sideToMove(), tern::BLACK);
    EXPECT_EQ(ai.initGame("4k4/9/9/9/9/9/9/9/9/3K5 b", {}, tern::RED), 0);
    EXPECT_EQ(ai.sideToMove(), tern::RED);
    // An unreadable FEN is refused and the game goes on as it was.
    EXPECT_EQ(ai.initGame("4k4/9/9 b", {}, tern::RED), 1);
    EXPECT_EQ(ai.getBoard()->getPosition(), "4k4/9/9/9/9/9/9/9/9/3K5 r");
    EXPECT_EQ(ai.initGame("", {}, tern::BLACK), 0);
    EXPECT_EQ(ai.getBoard()->getPosition(), "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b");
}

TEST_F(TernAdapter, NoMoveAfterEndGameOrDestroyAndNoneWhenMated) {
    AI_Tern ai("Tern Engine Lib");
    ai.startGame("", {}, 2);
    ASSERT_EQ(ai.genMove().size(), 4u);
    ai.endGame();
    const std::string before = ai.getBoard()->getPosition();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ai.genMove(), ""); // the old result is not played again
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ai.getBoard()->getPosition(), before);
    ai.destroy();
    EXPECT_EQ(ai.getBoard(), nullptr);
    EXPECT_EQ(ai.genMove(), "");
    ai.humanMove(0, 9);
    ai.logBoard();
    ai.initGame("4k3R/R8/9/9/9/9/9/9/9/3K5 b", {}, -1);
    EXPECT_EQ(ai.genMove(), "");
}

// Positions from random play: the move the adapter returns is one GameRule allows, and it
// returns nothing only when GameRule has no move either. The adapter follows the game
// through humanMove and humanUnMove.
TEST_F(TernAdapter, ReturnsALegalMoveOverRandomPlay) {
    std::mt19937 rng(99);
    int positions = 0;
    int noMove = 0;
    for (int game = 0; positions < 2000; ++game) {
        auto rule = GameRule::create();
        rule->resetGameBoard();
        AI_Tern ai("Tern Engine Lib");
        ai.firstMove(0);
        ai.startGame("", {}, 2);
        int side = 0;
        for (int ply = 0; ply < 150 && !rule->canDraw(); ++ply, ++positions) {
            const auto moves = rule->GenMove(side);
            const std::string answer = ai.genMove();
            if (moves.empty()) {
                ASSERT_EQ(answer, "") << rule->writeFEN();
                ++noMove;
                break;
            }
            ASSERT_EQ(answer.size(), 4u) << rule->writeFEN();
            const auto cells = Utility::toHumanMove(answer);
            const bool legal = std::any_of(moves.begin(), moves.end(), [&](const auto& m) {
                return m->from()->getCellId() == cells.first && m->to()->getCellId() == cells.second;
            });
            ASSERT_TRUE(legal) << answer << " in " << rule->writeFEN();
            ai.humanUnMove();
            const auto& played = moves[rng() % moves.size()];
            ai.humanMove(played->from()->getCellId(), played->to()->getCellId());
            rule->move(played);
            side = 1 - side;
            ASSERT_EQ(ai.getBoard()->getPosition(), rule->writeFEN() + (side == 0 ? " r" : " b"));
        }
    }
    EXPECT_GE(positions, 2000);
    RecordProperty("positions without a move", noMove);
}

} // namespace
