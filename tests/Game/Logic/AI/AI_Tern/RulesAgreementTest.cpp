// The Tern lawyer and GameRule must agree on what is legal: equal leaf counts of the two
// move generators, equal move sets at the root, and equal move sets at every ply of
// random games.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"
#include "Classes/Game/Logic/Utility.h"

#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace tern;

namespace {

// Puts the same positions through two rule implementations, Lawyer on a Board and GameRule, and
// compares what they allow. The tests load both sides from one FEN or play one move on both, so a
// mismatch points to the rules and not to the setup. Moves are compared as sorted text, which
// makes the order of generation irrelevant. GameRule takes the side as a number, 0 for red and 1
// for black, while the Board keeps its own side to move.
class TernRulesAgreement : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }
};

std::vector<std::string> ruleTexts(GameRule& rule, int side) {
    std::vector<std::string> texts;
    for (const auto& m : rule.GenMove(side))
        texts.push_back(Utility::toComputerMove(m->from()->getCellId(), m->to()->getCellId()));
    // legalTexts sorts its strings as well, so the two vectors can be compared element by element.
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(TernRulesAgreement, PerftFromTheStartPositionToDepthFour) {
    Board board;
    Lawyer lawyer(board);
    auto rule = GameRule::create();
    rule->resetGameBoard();
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(lawyer.perft(depth), GameRulePerft::count(*rule, 0, depth));
    }
    // One board serves all four depths, so perft has to take back every move it plays; a move left
    // standing would show up here.
    EXPECT_EQ(board.getPosition(), Board::START_FEN);
}

TEST_F(TernRulesAgreement, PerftAndRootMovesOnATableOfPositions) {
    const struct {
        const char* fen;
        int depth;
    } cases[] = {
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b", 3},
        {"r1eakaer1/9/1ch3hc1/2p1p1p1p/p8/9/P1P1P1P1P/1CH1C1H2/9/R1EAKAER1 r", 3},
        {"1reakaer1/9/2h1c1hc1/p1p1p3p/6p2/2P6/P3P1P1P/1CH1C1H2/9/1REAKAER1 r", 3},
        {"3akae2/9/4e4/p3p3p/2h6/9/P1P3P1P/4E4/4A4/2EAK1H2 r", 3},
        {"3k5/9/9/9/3H5/9/9/9/9/3K5 r", 3},  // a horse pinned between the kings
        {"4k4/9/9/9/9/9/9/9/9/3K5 r", 4},    // kings alone: no stepping onto the open file
        {"5k3/9/9/9/9/3r5/P8/9/9/3K5 r", 3}, // red in check
        {"4k3R/R8/9/9/9/9/9/9/9/3K5 b", 2},  // black mated
        {"2eak4/4a4/4e4/9/2P1P1P2/9/9/4C4/4A4/3AK4 b", 3},
        {"4ka3/4a4/3he4/p1p3C1p/4c4/2P3P2/P7P/2H1E4/4A4/3AKc3 r", 3},
        {"r3k4/4P4/9/9/9/9/9/9/3p5/4K3R b", 3},   // pawns in the palaces, black in check
        {"3k5/4P4/4c4/9/9/9/9/4C4/4p4/5K3 r", 3}, // cannons screened by pawns
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Board board(c.fen);
        ASSERT_TRUE(board.isValid());
        Lawyer lawyer(board);
        auto rule = GameRule::create();
        // GameRule has to be told the side in each call, so the value read from the FEN is kept; a
        // negative one counts as a FEN it could not read.
        const int side = rule->readFEN(c.fen);
        ASSERT_GE(side, 0);
        // The root sets show which move differs, where the leaf counts below give only two
        // numbers.
        EXPECT_EQ(terntest::legalTexts(board), ruleTexts(*rule, side));
        EXPECT_EQ(lawyer.perft(c.depth), GameRulePerft::count(*rule, side, c.depth));
    }
}

TEST_F(TernRulesAgreement, MoveSetsAgreeAlongRandomGames) {
    // A fixed seed makes the games repeat from run to run, so a failure can be reproduced.
    std::mt19937 rng(2024);
    int plies = 0;
    for (int game = 0; game < 40; ++game) {
        Board board;
        Lawyer lawyer(board);
        auto rule = GameRule::create();
        rule->resetGameBoard();
        int side = 0;
        for (int ply = 0; ply < 160; ++ply, ++plies) {
            const auto expected = ruleTexts(*rule, side);
            ASSERT_EQ(terntest::legalTexts(board), expected) << board.getPosition();
            // isCheckMate has to equal inCheck at every ply, so it must answer whether the side
            // stands in check, not whether the game is over.
            ASSERT_EQ(lawyer.inCheck(), rule->isCheckMate(side)) << board.getPosition();
            // Leaving here also keeps the modulo below from dividing by zero.
            if (expected.empty()) break;
            const std::string text = expected[rng() % expected.size()];
            ASSERT_TRUE(lawyer.legalMove(Move(text)));
            board.makeMove(Move(text));
            // The rule plays its own move objects, so the chosen text is turned back into two cell
            // ids and matched against a newly generated list.
            const auto moves = rule->GenMove(side);
            const auto [from, to] = Utility::toHumanMove(text);
            for (const auto& m : moves) {
                if (m->from()->getCellId() == from && m->to()->getCellId() == to) {
                    rule->move(m);
                    break;
                }
            }
            side = 1 - side;
            // writeFEN gives no side, so it is appended; side has already been switched and names
            // the player to move next.
            ASSERT_EQ(board.getPosition(), rule->writeFEN() + (side == 0 ? " r" : " b"));
        }
    }
    // Forty games must average more than 50 plies, otherwise too few positions were compared.
    EXPECT_GT(plies, 2000);
}

} // namespace
