#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Utility.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// Whether Crane's board holds the same pieces as the GameRule board. Crane's rows count
// from the first FEN rank; its piece bytes are 8 (red) or 16 (black) plus the kind.
bool craneInStep(const GameRule& rule, std::string& difference) {
    const Crane::PositionStruct& position = Crane::position();
    for (int id = 0; id < 90; ++id) {
        const int index = rule.getCell(id)->getIndex();
        const int square = (9 - id / 9 + 3) * 16 + id % 9 + 3;
        const int piece = position.squares[square];
        const int expected =
            index < 0 ? 0 : (Utility::getPlayerId(index) == 0 ? 8 : 16) + Utility::getChessId(index);
        if (piece != expected) {
            difference = "cell " + std::to_string(id) + ": crane " + std::to_string(piece) + ", rules " +
                         std::to_string(expected);
            return false;
        }
    }
    return true;
}

// Kite (red) against Crane (black) through their adapters, as the game controller drives
// them: each engine's move is replayed to the other with humanMove, take-backs go to both.
TEST(KiteVsCrane, GamePlayedOutKeepsBothEnginesInStep) {
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    const int savedPost = kite::Post;
    const int savedBudget = kite::MoveBudget;
    kite::Post = 0;
    std::mt19937 random(7);
    auto kite = AI_Kite::CreateAIEngineLib();
    auto crane = AI_Crane::CreateAIEngineLib();
    const std::string start = Notation::kStartFEN;
    kite->firstMove(0);
    kite->startGame(start, {}, 2);
    crane->firstMove(0);
    crane->startGame(start, {}, 2);
    // Both engines draw their root noise from lrand48, which each start seeds from the
    // clock; some seeds end the game before a take-back comes. Seeded here, the game is
    // the same on every run.
    srand48(10);
    // The level's fixed move budget would end Kite's search on the wall clock, and a
    // search cut short on a busy machine resigns; the clock below gives it all the time.
    kite::MoveBudget = 0;
    GameRule rule;
    rule.resetGameBoard();
    int side = 0;
    int takeBacks = 0;
    int plies = 0;
    for (; plies < 160; ++plies) {
        if (rule.GenMove(side).empty() || rule.canDraw()) break;
        if (plies > 4 && random() % 10 == 0) {
            // The player takes back the computer's move and its own.
            for (int i = 0; i < 2; ++i) {
                rule.undo();
                kite->humanUnMove();
                crane->humanUnMove();
            }
            ++takeBacks;
        } else {
            kite::MovesLeft = 1;
            kite::TimeLeft = 1 << 30;
            auto& mover = side == 0 ? kite : crane;
            auto& other = side == 0 ? crane : kite;
            const std::string text = mover->genMove();
            if (side == 0 && gameOver) break;
            auto m = kitetest::legalMove(rule, side, text);
            ASSERT_TRUE(m) << (side == 0 ? "kite" : "crane") << " played " << text << " in "
                           << rule.writeFEN();
            rule.move(m);
            const auto [from, to] = Utility::toHumanMove(text);
            other->humanMove(from, to);
            side = 1 - side;
        }
        std::string difference;
        ASSERT_TRUE(kitetest::sameBoard(rule, difference)) << "kite, ply " << plies << ": " << difference;
        ASSERT_TRUE(craneInStep(rule, difference)) << "crane, ply " << plies << ": " << difference;
        ASSERT_EQ(kite->sideToMove(), side == 0 ? 16 : 32);
        ASSERT_EQ(crane->sideToMove(), side);
    }
    EXPECT_GT(takeBacks, 0);
    EXPECT_GT(plies, 20);
    kite->endGame();
    crane->endGame();
    kite::Post = savedPost;
    kite::MoveBudget = savedBudget;
    AI_Kite::setGameOverFlag(nullptr);
}

} // namespace
