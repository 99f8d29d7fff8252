// Every engine plays either colour through its adapter, red always moving first: as red
// it opens the game from the start position, as black it answers red's opening move, and
// each of its moves is a legal move of its own colour in the game's position.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

struct Engine {
    const char* name;
    std::function<AIEngineLibPtr()> create;
};

const Engine kEngines[] = {{"Crane", [] { return AI_Crane::CreateAIEngineLib(); }},
                           {"Kite", [] { return AI_Kite::CreateAIEngineLib(); }},
                           {"Tern", [] { return AI_Tern::CreateAIEngineLib(); }}};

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
    for (const Engine& e : kEngines) {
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

// Started from a position of a game under way (a resumed game, a normal game's hint), the
// engines that read a FEN search that position for the side to move, red or black. (Kite
// plays only new games and starts from the start position whatever it is given.)
TEST(EngineColours, EachEngineSearchesThePositionItIsStartedFrom) {
    Log::setMuted(true);
    std::atomic<bool> gameOver{false};
    AI_Kite::setGameOverFlag(&gameOver);
    // Few pieces left, so that no move of the start position is legal in it.
    const char* const kPositions[] = {"3k5/4a4/4e4/9/2p6/9/6R2/4E4/9/3AK4 r",
                                      "3k5/4a4/4e4/9/2p6/9/6R2/4E4/9/3AK4 b"};
    for (const Engine& e : kEngines) {
        if (std::string(e.name) == "Kite") continue;
        for (const char* fen : kPositions) {
            SCOPED_TRACE(std::string(e.name) + " from " + fen);
            GameRule board;
            board.resetGameBoard();
            const int side = board.readFEN(fen);
            ASSERT_GE(side, 0);
            auto engine = e.create();
            engine->firstMove(side);
            engine->startGame(fen, {}, 2);
            const std::string text = engine->genMove();
            EXPECT_NE(legalMove(board, side, text), nullptr) << "'" << text << "'";
            engine->endGame();
        }
    }
    AI_Kite::setGameOverFlag(nullptr);
    Log::setMuted(false);
}
