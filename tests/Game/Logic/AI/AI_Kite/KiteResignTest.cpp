/*
 * Checks how the engine gives up: GenerateNextMove sets the game-over flag, makes no move and
 * returns its previous move text, which is empty when it has not moved yet. The fixture lends the
 * engine a flag for the length of one test. State captures taken just before the call show that
 * resigning leaves the game untouched.
 */
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

class KiteResign : public ::testing::Test {
protected:
    void SetUp() override { AI_Kite::setGameOverFlag(&gameOver_); }
    // The engine holds only a pointer to gameOver_, so it has to be withdrawn before the fixture
    // and its flag are destroyed.
    void TearDown() override { AI_Kite::setGameOverFlag(nullptr); }
    std::atomic<bool> gameOver_{false};
};

TEST_F(KiteResign, MatedBeforeItsFirstMoveReturnsEmptyText) {
    // Black is mated: the red rook on rank 9, the other on rank 8.
    ASSERT_TRUE(kitetest::setupFen("R2k5/8R/9/9/9/9/9/9/9/5K3 b"));
    GameRule rule;
    // readFEN returns the side to move, 1 for black and 0 for red.
    ASSERT_EQ(rule.readFEN("R2k5/8R/9/9/9/9/9/9/9/5K3 b"), 1);
    ASSERT_TRUE(rule.GenMove(1).empty());
    const auto before = kitetest::GameState::capture();
    kitetest::LogCapture log;
    EXPECT_EQ(GenerateNextMove(), "");
    EXPECT_TRUE(gameOver_.load());
    EXPECT_TRUE(log.contains("resign"));
    EXPECT_EQ(kitetest::GameState::capture(), before);
}

TEST_F(KiteResign, ReturnsThePreviousMoveAndSetsTheFlag) {
    // Red to move can only delay: black mates next with the rook from i5 to i0.
    const char* fen = "5k3/9/9/9/r8/9/9/9/8r/3K5 r";
    ASSERT_TRUE(kitetest::setupFen(fen));
    auto ai = AI_Kite::CreateAIEngineLib();
    ai->setDifficultyLevel(4);
    MovesLeft = 1;
    TimeLeft = 1 << 30;
    const std::string first = ai->genMove();
    ASSERT_EQ(first.size(), 4u);
    // A lost position is not enough to resign: while a legal move remains at this depth, the
    // engine plays it.
    EXPECT_FALSE(gameOver_.load());

    GameRule rule;
    ASSERT_EQ(rule.readFEN(fen), 0);
    auto played = kitetest::legalMove(rule, 0, first);
    ASSERT_TRUE(played) << first;
    rule.move(played);
    auto mate = kitetest::legalMove(rule, 1, "a5a0");
    ASSERT_TRUE(mate);
    rule.move(mate);
    ASSERT_TRUE(rule.GenMove(0).empty());

    ai->onHumanMove("a5a0");
    const auto before = kitetest::GameState::capture();
    EXPECT_EQ(ai->genMove(), first);
    EXPECT_TRUE(gameOver_.load());
    EXPECT_EQ(kitetest::GameState::capture(), before);
}

TEST_F(KiteResign, StoppedGameResignsWithoutMoving) {
    InitGame();
    // A flag that is already set counts as a stopped game, even in the start position with its
    // many legal moves.
    gameOver_ = true;
    const auto before = kitetest::GameState::capture();
    EXPECT_EQ(GenerateNextMove(), "");
    EXPECT_EQ(kitetest::GameState::capture(), before);
}

} // namespace
