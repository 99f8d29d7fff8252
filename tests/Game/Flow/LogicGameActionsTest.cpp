// Single game actions against the controller's state, on the start position.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/GameResourcePaths.h"

#include <gtest/gtest.h>

// Cells count from a0 along rows of nine, so a cell is row * 9 + column: 1 is red's horse on b0,
// and 20, being 2 * 9 + 2, is c2, one horse's jump away. 40 is the empty point e4, 81 the black
// corner piece on a9, and 90 the first number past the last cell, 89.
TEST(LogicGameActions, TapsSelectRefuseOrMove) {
    struct Case {
        const char* name;
        std::vector<int> before; // taps making the selection before the tap
        int tap;
        int expectFrom, expectTo;
        int posted; // the screen action answered, -1 for none
    };
    const Case cases[] = {
        {"own piece, nothing selected", {}, 0, 0, -1, LogicGame::SCREEN_SELECT},
        {"the selected piece again", {0}, 0, 0, -1, LogicGame::SCREEN_SELECT},
        {"another own piece: selected at once", {0}, 1, 1, -1, LogicGame::SCREEN_SELECT},
        {"an illegal target", {1}, 40, -1, -1, LogicGame::SCREEN_WRONG_MOVE},
        {"an empty point, nothing selected", {}, 40, -1, -1, -1},
        {"an opponent's piece, nothing selected", {}, 81, -1, -1, -1},
        {"off the board", {3}, 90, -1, -1, LogicGame::SCREEN_WRONG_MOVE},
        {"negative", {3}, -1, -1, -1, LogicGame::SCREEN_WRONG_MOVE},
        {"a legal target", {1}, 20, 1, 20, LogicGame::SCREEN_HUMAN_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        h.join(0);
        for (int cell : c.before)
            g_logic->processSelectChess(cell);
        // Drops what the earlier taps posted, so that the id read below answers the last tap
        // alone.
        g_handlerMsg->cleanup();
        g_logic->processSelectChess(c.tap);
        // A refused target also loses the selection: 1 and then 40 leaves -1 here, so the player
        // has to pick a piece again.
        EXPECT_EQ(g_logic->selectedFrom(), c.expectFrom);
        EXPECT_EQ(g_logic->selectedTo(), c.expectTo);
        EXPECT_EQ(g_handlerMsg->getCurMsgId(), c.posted);
        // Nothing is pumped after the tap, so a move is caught midway: it is in the history and
        // passed to the engine, but not yet shown, which keeps the controller busy.
        const bool moved = c.posted == LogicGame::SCREEN_HUMAN_MOVE;
        EXPECT_EQ(g_logic->isBusy(), moved);
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), moved ? 1u : 0u);
        EXPECT_EQ(h.engine()->humanMoves, moved ? 1 : 0);
    }
}

TEST(LogicGameActions, TapsWhileBusyAreIgnored) {
    FlowHarness h;
    h.join(0);
    g_logic->processSelectChess(1);
    g_logic->processSelectChess(20); // a move: busy until it is shown
    ASSERT_TRUE(g_logic->isBusy());
    g_handlerMsg->cleanup();
    // An own piece, a cell off the board and an empty point. With a piece selected and no move
    // under way, the first would be selected and the other two answered with SCREEN_WRONG_MOVE.
    for (int cell : {0, 90, 40})
        g_logic->processSelectChess(cell);
    EXPECT_EQ(g_handlerMsg->getCurMsgId(), -1);
    EXPECT_EQ(g_logic->selectedFrom(), 1);
    EXPECT_EQ(g_logic->selectedTo(), 20);
}

TEST(LogicGameActions, SmallQueries) {
    FlowHarness h;
    h.join(0);
    EXPECT_EQ(g_logic->getGameType(), 0);
    EXPECT_TRUE(LogicGame::validCellId(0));
    EXPECT_TRUE(LogicGame::validCellId(89));
    EXPECT_FALSE(LogicGame::validCellId(90));
    EXPECT_FALSE(LogicGame::validCellId(-1));
    EXPECT_EQ(g_logic->writeFEN(), LogicGame::kStartFEN);
    // Changes the side to move without a move being played, 0 to 1; the second call below gives
    // the turn back to red before the remaining checks.
    EXPECT_EQ(g_logic->nextTurn(), 1);
    EXPECT_EQ(g_logic->writeFEN().substr(g_logic->writeFEN().size() - 2), " b");
    EXPECT_EQ(g_logic->nextTurn(), 0);
    EXPECT_FALSE(g_logic->checkGameOver());
    EXPECT_FALSE(g_logic->isGameOver());
    EXPECT_FALSE(g_logic->avaiableUndo());
    const int unknown[] = {0, 18, 1000, -4};
    for (int action : unknown)
        g_logic->update(action, {}); // ignored
    EXPECT_EQ(g_logic->gameState(), 1);
    g_logic->outRoom();
    EXPECT_EQ(g_logic->getGameType(), -1);
    EXPECT_TRUE(g_logic->legalMoves().empty());
}

TEST(LogicGameActions, ADrawEndsTheGameAndIsCountedButRaisesNoBossProgress) {
    FlowHarness h;
    // A win against boss 5 would raise the stored progress from 1 to 5, so an unchanged 1 tells a
    // draw from a win.
    g_userInfo->bossIndex = 5;
    g_userInfo->bossLevel = 1; // a draw against a boss above the progress
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.act(LogicGame::GAME_DRAW);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_DRAW), 1);
    EXPECT_EQ(g_logic->getResult(), 0);
    EXPECT_EQ(h.record.gamesEnded, 1);
    // Read back from the settings store, so the counts below show that the draw was saved and not
    // just held in g_userInfo.
    auto stored = h.reloadUser();
    EXPECT_EQ(stored->totalDraw, 1);
    EXPECT_EQ(stored->bossResults[5].draw, 1);
    EXPECT_EQ(stored->totalMatch, 1);
    EXPECT_EQ(stored->bossLevel, 1);
    EXPECT_EQ(g_userInfo->bossLevel, 1);
    // Either colour may open the next game; what matters is that its engine and the controller
    // agree on the side.
    const int next = g_logic->playerTurn();
    EXPECT_TRUE(next == 0 || next == 1);
    EXPECT_EQ(h.engine()->first, next);
}

TEST(LogicGameActions, TheSetPositionComesFromTheLevelOrAtRandomBeyondTheLast) {
    // Given to all 120 positions in the random case, so the expected board is the same whichever
    // number is drawn.
    const std::string mate = "4k4/R8/9/9/9/9/9/9/9/3K4R r";
    struct Case {
        const char* name;
        bool allPositions;
        int level;
        std::string board;
    };
    const Case cases[] = {
        {"level 7 reads FEN7", false, 7, "4k4/9/9/9/9/9/9/9/4P4/3K5"},
        {"beyond 120: one of the 120 at random", true, 121, "4k4/R8/9/9/9/9/9/9/9/3K4R"},
        {"a missing position: the start position", false, 8,
         "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The string table outlives a case. Without this, level 8 would find the FEN8 loaded by
        // the case before it and miss the fallback.
        LocalizedStrings::reset();
        std::string text = "\"FEN7\" = \"4k4/9/9/9/9/9/9/9/4P4/3K5 b\";\n";
        if (c.allPositions)
            for (int i = 1; i <= 120; ++i)
                text += "\"FEN" + std::to_string(i) + "\" = \"" + mate + "\";\n";
        LocalizedStrings::loadText(text);
        FlowHarness h;
        // Has to be set before join(1), which sets up the position for this level.
        g_userInfo->levelGame = c.level;
        h.join(1);
        ASSERT_EQ(h.engines.size(), 1u);
        // Only the board is compared: the expected strings stop before the side letter.
        EXPECT_EQ(h.engine()->startFen.substr(0, c.board.size()), c.board);
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE), 1);
        EXPECT_EQ(g_logic->gameState(), 1);
    }
    LocalizedStrings::reset();
}

// The set positions shipped with the game go through the same loader and set-up.
TEST(LogicGameActions, EveryShippedSetPositionIsSetUp) {
    LocalizedStrings::reset();
    const testsupport::GameResourcePaths resources(QUORLIN_RESOURCE_DIR);
    LocalizedStrings::loadFile("res/FEN");
    ASSERT_EQ(LocalizedStrings::table().count("FEN121"), 0u);
    FlowHarness h;
    for (int level = 1; level <= 120; ++level) {
        const std::string fen = LocalizedStrings::get("FEN" + std::to_string(level));
        // A missing entry comes back as its own key, so this stops at a gap in the numbering.
        ASSERT_NE(fen, "FEN" + std::to_string(level));
        g_userInfo->levelGame = level;
        // Calling the set-up directly instead of joining lets one harness serve all 120 levels.
        g_logic->setGameType(1);
        g_logic->processInitCoThe();
        EXPECT_EQ(h.engine()->startFen, fen) << "level " << level; // not the fallback
        // The text up to the first space is the board; the side letter is rebuilt from playerTurn,
        // so the controller's turn is checked along with its pieces.
        EXPECT_EQ(g_logic->writeFEN(), fen.substr(0, fen.find(' ')) + (g_logic->playerTurn() ? " b" : " r"));
    }
    g_handlerMsg->cleanup();
    LocalizedStrings::reset();
}
