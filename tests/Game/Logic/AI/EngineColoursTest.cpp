// Every engine plays either colour through its adapter, red always moving first: as red
// it opens the game from the start position, as black it answers red's opening move, and
// each of its moves is a legal move of its own colour in the game's position.
#include "tests/Game/Logic/AI/EngineProbe.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::shared_ptr<GameMove> legalMove(GameRule& board, int side, const std::string& text) {
    for (const auto& m : board.GenMove(side))
        if (Notation::moveText(m->from()->getCellId(), m->to()->getCellId()) == text) return m;
    return nullptr;
}

} // namespace

TEST(EngineColours, EachEnginePlaysRedOrBlackWithRedMovingFirst) {
    Log::setMuted(true);
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    for (const engineprobe::Adapter& e : engineprobe::adapters()) {
        for (int engineSide : {0, 1}) {
            SCOPED_TRACE(std::string(e.name) + (engineSide == 0 ? " as red" : " as black"));
            GameRule board;
            board.resetGameBoard();
            auto engine = e.create();
            engine->firstMove(0); // red moves first, whoever plays it
            engine->startGame(Notation::kStartFEN, {}, 2);
            int side = 0;
            int engineMoves = 0;
            for (int ply = 0; ply < 8; ++ply, side = 1 - side) {
                if (side == engineSide) {
                    const std::string text = engine->genMove();
                    const auto m = legalMove(board, side, text);
                    ASSERT_NE(m, nullptr) << "ply " << ply << ": '" << text << "'";
                    board.move(m);
                    ++engineMoves;
                } else {
                    // The other side plays its first legal move, reported as the human's.
                    const auto m = board.GenMove(side).front();
                    board.move(m);
                    engine->humanMove(m->from()->getCellId(), m->to()->getCellId());
                }
            }
            EXPECT_EQ(engineMoves, 4);
            engine->endGame();
        }
    }
    AI_Kite::setGameOverFlag(nullptr);
    Log::setMuted(false);
}

// Started on a position other than the start one (a hint's, a resumed game's), every
// engine answers with a legal move of the side to move there, either colour.
TEST(EngineColours, EachEnginePlaysThePositionItIsStartedOn) {
    Log::setMuted(true);
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    // Red: king f0, advisors d0 and e1, rook i8; black: king d9, rook a4, cannon b4; and
    // the same with the colours changed. No opening move of the start position is legal.
    for (const char* fen : {"3k5/8R/9/9/9/rc7/9/9/4A4/3A1K3 r", "3a1k3/4a4/9/9/RC7/9/9/9/8r/3K5 b"}) {
        for (const engineprobe::Adapter& e : engineprobe::adapters()) {
            SCOPED_TRACE(std::string(e.name) + " on " + fen);
            GameRule board;
            const int side = board.readFEN(fen);
            ASSERT_GE(side, 0);
            auto engine = e.create();
            engine->firstMove(side);
            engine->startGame(fen, {}, 4);
            engine->setMoveBudget(500);
            const std::string text = engine->genMove();
            EXPECT_NE(legalMove(board, side, text), nullptr) << "'" << text << "'";
            engine->endGame();
        }
    }
    AI_Kite::setGameOverFlag(nullptr);
    Log::setMuted(false);
}
