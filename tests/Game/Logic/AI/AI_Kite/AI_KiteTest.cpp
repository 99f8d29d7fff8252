/*
 * Drives the Kite engine through AI_Kite and checks the effect on board, side to move, search
 * limits and log. The engine's state sits in globals such as Side, GamePtr and MaxDepth, not in
 * the AI_Kite object, so it outlives each local `ai` and carries into the next test. For that
 * reason the tests that play moves first call firstMove and then startGame, since the start
 * position takes its side to move from firstMove. Legality and the resulting board are judged
 * against a separate GameRule.
 */
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace kite;

namespace {

TEST(AI_Kite, FactoryNameAndNullName) {
    auto ai = AI_Kite::CreateAIEngineLib();
    ASSERT_TRUE(ai);
    EXPECT_EQ(std::static_pointer_cast<AI_Kite>(ai)->getName(), "Kite Engine Lib");
    EXPECT_EQ(AI_Kite(nullptr).getName(), "__UNKNOWN__");
    const std::string info = ai->getInfo();
    EXPECT_NE(info.find('\n'), std::string::npos);
}

// A new game on a FEN replaces whatever was being played: the start position (the side
// to move being firstMove's), another position with its own side to move, and the start
// position again, with 1, for a FEN that cannot be read or held.
TEST(AI_Kite, AGameStartsOnItsFenOrTheStartPosition) {
    InitGame();
    const auto start = kitetest::GameState::capture().bord;
    ASSERT_TRUE(kitetest::setupFen("4k4/9/9/9/9/9/9/9/9/4K4 b"));
    const auto kings = kitetest::GameState::capture().bord;
    struct Case {
        const char* fen;
        int status;
        const std::array<uint8_t, kBoardBytes>* board;
        int side;
    };
    // The start position follows firstMove(1), so black moves, while the two-king FENs keep their
    // own side. The fifth FEN has three ranks instead of ten; the last has eight red pawns where a
    // side owns five.
    const Case cases[] = {{Notation::kStartFEN, 0, &start, kBlack},
                          {"", 0, &start, kBlack},
                          {"4k4/9/9/9/9/9/9/9/9/4K4 b", 0, &kings, kBlack},
                          {"4k4/9/9/9/9/9/9/9/9/4K4 r", 0, &kings, kRed},
                          {"4k4/9/9 r", 1, &start, kBlack},
                          {"4k4/9/9/9/9/9/9/9/9/PPPPKPPPP r", 1, &start, kBlack}};
    for (const Case& c : cases) {
        InitGame();
        // Leaves a game under way, so a board or GamePtr carried over by initGame would show
        // below.
        OnOpponentMove("h2e2");
        AI_Kite ai("kite");
        ai.firstMove(1);
        EXPECT_EQ(ai.initGame(c.fen, {}, 1), c.status) << c.fen;
        EXPECT_EQ(kitetest::GameState::capture().bord, *c.board) << c.fen;
        EXPECT_EQ(ai.sideToMove(), c.side) << c.fen;
        EXPECT_EQ(GamePtr, 0) << c.fen;
    }
}

TEST(AI_Kite, FirstMoveChoosesTheSideToMove) {
    AI_Kite ai("kite");
    ai.firstMove(1);
    // The side changes at once, before any game starts: 32 is black, 16 red.
    EXPECT_EQ(Side, 32);
    ai.startGame(Notation::kStartFEN, {}, 2);
    EXPECT_EQ(ai.sideToMove(), 32);
    ai.firstMove(0);
    ai.startGame("", {}, 2);
    EXPECT_EQ(ai.sideToMove(), 16);
}

TEST(AI_Kite, HumanMovePassesTheMoveString) {
    AI_Kite ai("kite");
    ai.firstMove(0);
    ai.startGame("", {}, 2);
    // Cells count row * 9 + file: 64 = 7 * 9 + 1 is b7, 67 = 7 * 9 + 4 is e7. Red is to move here,
    // yet the black cannon's move is accepted.
    ai.humanMove(64, 67); // b7e7: the black cannon to the centre
    EXPECT_EQ(kitetest::pieceAt(1, 7), 0);
    EXPECT_EQ(kitetest::pieceAt(4, 7), kBlack + kFirstCannon);
    ai.humanUnMove();
    EXPECT_EQ(kitetest::pieceAt(1, 7), kBlack + kFirstCannon);
    EXPECT_EQ(GamePtr, 0);
    // Cell ids off the board make no move.
    ai.humanMove(90, 4);
    // Cell ids end at 89, so 90 is the first one off the board.
    EXPECT_EQ(GamePtr, 0);
}

struct LevelCase {
    int level;
    int depth;
    int maxTime;
    int moveBudget;
    int beginner;
};

TEST(AI_Kite, LevelsToDepthClockAndBudget) {
    // Levels 2 and below are the beginner, who looks one move ahead.
    const LevelCase cases[] = {
        {-3, 1, 30000, 1000, 1},    {0, 1, 30000, 1000, 1},     {1, 1, 1000000, 1000, 1},
        {2, 1, 30000, 1000, 1},     {4, 4, 50000, 1000, 0},     {6, 6, 100000, 1000, 0},
        {7, 7, 1000000, 1200, 0},   {8, 8, 200000, 1200, 0},    {9, 9, 1000000, 2400, 0},
        {10, 10, 1000000, 6400, 0}, {12, 12, 1000000, 6400, 0}, {40, 12, 1000000, 6400, 0}};
    AI_Kite ai("kite");
    for (const LevelCase& c : cases) {
        EXPECT_EQ(ai.setDifficultyLevel(c.level), 0);
        EXPECT_EQ(MaxDepth, c.depth) << c.level;
        EXPECT_EQ(MaxTime, c.maxTime) << c.level;
        EXPECT_EQ(MoveBudget, c.moveBudget) << c.level;
        EXPECT_EQ(Beginner, c.beginner) << c.level;
    }
    // Depth 0 selects the default of 5; 7 is taken as given.
    ai.initEngine(0);
    EXPECT_EQ(MaxDepth, 5);
    ai.initEngine(7);
    EXPECT_EQ(MaxDepth, 7);
    // MaxDepth is global, so the 7 just set would otherwise stay.
    SetMaxDepth(6);
}

TEST(AI_Kite, GenMoveReturnsALegalMoveAlreadyMade) {
    AI_Kite ai("kite");
    ai.firstMove(0);
    ai.startGame("", {}, 2);
    const std::string text = ai.genMove();
    GameRule rule;
    rule.resetGameBoard();
    auto m = kitetest::legalMove(rule, 0, text);
    ASSERT_TRUE(m) << text;
    EXPECT_EQ(ai.sideToMove(), 32);
    EXPECT_EQ(GamePtr, 1);
    // The rule board must make the same move before the comparison, and it then judges the reply
    // as black's.
    rule.move(m);
    std::string difference;
    EXPECT_TRUE(kitetest::sameBoard(rule, difference)) << difference;
    // The engine moves for whichever side is to move (a hint).
    const std::string reply = ai.genMove();
    EXPECT_TRUE(kitetest::legalMove(rule, 1, reply)) << reply;
}

TEST(AI_Kite, HumanMoveLogsTheSidesAroundTheMove) {
    AI_Kite ai("kite");
    ai.firstMove(0);
    ai.startGame("", {}, 2);
    kitetest::LogCapture log;
    // 25 is h2 and 22 is e2.
    ai.humanMove(25, 22);
    EXPECT_TRUE(log.contains("BEFORE SIDE 16 h2e2"));
    EXPECT_TRUE(log.contains("AFTER SIDE 32"));
}

} // namespace
