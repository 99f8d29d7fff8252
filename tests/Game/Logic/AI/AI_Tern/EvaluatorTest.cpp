#include "Classes/Game/Logic/AI/AI_Tern/Evaluator.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

using namespace tern;

namespace {

// The same position turned half a turn, colours swapped: square s becomes 89 - s.
std::string rotated(const std::string& fen) {
    const size_t blank = fen.find(' ');
    std::string boardPart = fen.substr(0, blank);
    std::reverse(boardPart.begin(), boardPart.end());
    for (char& c : boardPart)
        if (std::isalpha(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                              : std::toupper(c));
    return boardPart + (fen[blank + 1] == 'r' ? " b" : " r");
}

int evaluate(const std::string& fen) {
    Board board(fen);
    EXPECT_TRUE(board.isValid()) << fen;
    Lawyer lawyer(board);
    return Evaluator::theEvaluator.evaluatePosition(board, lawyer);
}

TEST(TernEvaluator, HandWorkedPositions) {
    const struct {
        const char* fen;
        int score;
    } cases[] = {
        {Board::START_FEN, 0},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b", 0},
        // The black king on e9 is worth 35, the red king on d0 (square 84) reads the black
        // table at 5: 30; the red rook on a9 reads it at 89: 90, and it gives check: +100
        // for red to move.
        {"R3k4/9/9/9/9/9/9/9/9/3K5 r", 90 + 30 - 35 + 100},
        // Black to move is in check: -100.
        {"R3k4/9/9/9/9/9/9/9/9/3K5 b", 35 - 90 - 30 - 100},
        // A red pawn on e5 (square 40) reads the black pawn table at 49: 20. A black horse
        // on its start point b9 (square 1) is worth 35.
        {"1h2k4/9/9/9/4P4/9/9/9/9/4K4 r", 20 - 35},
        {"4k4/9/9/9/9/9/9/9/9/3K5 b", 35 - 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(evaluate(c.fen), c.score);
    }
}

TEST(TernEvaluator, ARotatedPositionScoresTheSameForTheOtherSide) {
    std::mt19937 rng(77);
    for (int game = 0; game < 6; ++game) {
        Board board;
        Lawyer lawyer(board);
        for (int ply = 0; ply < 80; ++ply) {
            std::vector<Move> moves;
            lawyer.generateMoves(moves, true);
            if (moves.empty()) break;
            board.makeMove(moves[rng() % moves.size()]);
            const std::string fen = board.getPosition();
            ASSERT_EQ(evaluate(fen), evaluate(rotated(fen))) << fen;
            Board turned(rotated(fen));
            ASSERT_EQ(Evaluator::theEvaluator.evaluateMaterial(board),
                      Evaluator::theEvaluator.evaluateMaterial(turned));
        }
    }
}

TEST(TernEvaluator, MaterialCountsPieceValues) {
    const struct {
        const char* fen;
        int material;
    } cases[] = {
        {Board::START_FEN, 0},
        {"1heakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r", 90}, // black lacks a rook
        {"1heakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b", -90},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/2P1P1P1P/1C5C1/9/RHEAKAEH1 b",
         90 + 10}, // red lacks a rook and a pawn
        {"4k4/9/9/9/9/9/9/9/9/9 b", 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        Board board(c.fen);
        ASSERT_TRUE(board.isValid());
        EXPECT_EQ(Evaluator::theEvaluator.evaluateMaterial(board), c.material);
    }
    EXPECT_EQ(Evaluator::pieceValue(0), 0);
    EXPECT_EQ(Evaluator::pieceValue(3), 90);
    EXPECT_EQ(Evaluator::pieceValue(7), 1500);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Evaluator::pieceValue(9), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "9\n");
}

} // namespace
