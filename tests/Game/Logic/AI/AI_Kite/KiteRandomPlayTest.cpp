/*
 * Plays random games on the engine and on a GameRule board side by side and compares the two after
 * every ply. Each ply is a take-back, an engine move or a random legal move, and the same step is
 * made on both boards before the comparison. The engine's incremental sums are checked against
 * fresh ones at the same point. A game ends when the engine resigns, when a random move is due but
 * none exists, or after 90 plies.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/Utility.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kite;

namespace {

// Random games in which Kite moves for either side at low depth, random moves and
// take-backs mixed in; every engine move must be legal on the GameRule board, and the
// engine's board must stay the same as GameRule's.
TEST(KiteRandomPlay, EngineMovesAreLegalAndBoardsStayInStep) {
    // The fixed seed makes the game choices repeat from run to run.
    std::mt19937 random(20261223);
    std::atomic<bool> gameOver{false};
    SetGameOverFlag(&gameOver);
    const int savedPost = Post;
    Post = 0;
    int asked = 0;
    int resigned = 0;
    for (int game = 0; asked < 2000; ++game) {
        InitGame();
        GameRule rule;
        rule.resetGameBoard();
        int side = 0;
        std::string previous;
        for (int ply = 0; ply < 90; ++ply) {
            const auto legal = rule.GenMove(side);
            const unsigned roll = random() % 100;
            // About 8 plies in 100 are take-backs. With no history such a roll falls through to
            // the engine branch, so the first ply is never a take-back.
            if (roll < 8 && !rule.getHistory()->isEmpty()) {
                rule.undo();
                ASSERT_EQ(UnMakeMove(), 1);
                side = 1 - side;
            } else if (roll < 80) {
                SetMaxDepth(1 + static_cast<int>(random() % 3));
                // GenerateNextMove changes the clock, so it is set again before each call. With
                // one move left the limit is half of the time over 8: 2^30 / 2 / 8 = 67108864 ms,
                // over 18 hours, so the depth ends the search and not the time.
                MovesLeft = 1;
                TimeLeft = 1 << 30;
                gameOver = false;
                ++asked;
                const std::string text = GenerateNextMove();
                if (gameOver) {
                    // A resigning engine makes no move and returns the text of its last move in
                    // this game, or an empty text if it has made none. The boards are still equal,
                    // but the game is over.
                    EXPECT_EQ(text, previous) << "game " << game << " ply " << ply;
                    ++resigned;
                    break;
                }
                // The list was generated before the engine moved, so it still describes the
                // position the engine was asked about.
                ASSERT_FALSE(legal.empty()) << "a move in a lost position: " << text;
                auto m = kitetest::legalMove(rule, side, text);
                ASSERT_TRUE(m) << "illegal " << text << " in " << rule.writeFEN() << " side " << side;
                rule.move(m);
                previous = text;
                side = 1 - side;
            } else {
                if (legal.empty()) break;
                const auto& m = legal[random() % legal.size()];
                OnOpponentMove(Utility::toComputerMove(m->from()->getCellId(), m->to()->getCellId()));
                rule.move(m);
                side = 1 - side;
            }
            std::string difference;
            ASSERT_TRUE(kitetest::sameBoard(rule, difference))
                << "game " << game << " ply " << ply << ": " << difference;
            ASSERT_EQ(Side, side == 0 ? kRed : kBlack);
            ASSERT_EQ(difEval, kitetest::freshPieceSquareBalance());
            ASSERT_EQ(materialIndex, kitetest::freshMaterialIndex());
        }
    }
    Post = savedPost;
    SetGameOverFlag(nullptr);
    EXPECT_GE(asked, 2000);
    RecordProperty("resigned", resigned);
}

} // namespace
