// The player's colour, chosen in the settings dialog over the game room: while the start
// control shows (on entering, after a restart, after a game's end) the game is set up
// again with the new colour, and with black the computer opens as red; during a game the
// choice is the next game's, and a toast says so.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/Toast.h"
#include "Classes/Game/GUI/GUISetting.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

namespace {

// Opens the settings over the room, chooses a colour (a GUISetting tag) and closes it.
void chooseColour(FlowHarness& h, int tag) {
    auto* dialog = dynamic_cast<GUISetting*>(g_layerMgr->showGUISetting());
    ASSERT_NE(dialog, nullptr);
    h.frames(40); // the dialog's appearance
    dialog->onButtonRelease(dialog->getButton(tag), tag);
    dialog->onBackKeyPress();
    h.frames(60); // its disappearance
    h.pump();
}

bool toastShown() {
    return platform::Director::instance().getRunningScene()->getChildByTag(Toast::kTag) != nullptr;
}

} // namespace

TEST(RoomColour, BlackChosenWhileTheStartControlShowsTheComputerOpensAsRed) {
    enum When { kEntering, kAfterRestart, kAfterTheEnd };
    for (When when : {kEntering, kAfterRestart, kAfterTheEnd}) {
        SCOPED_TRACE(when == kEntering       ? "on entering"
                     : when == kAfterRestart ? "after a restart"
                                             : "after the end");
        FlowHarness h;
        g_userInfo->firstMove = 0;
        h.startFirst = when != kEntering;
        h.join(0);
        if (when == kAfterRestart) {
            ASSERT_TRUE(h.humanPlays());
            h.act(LogicGame::RESTART);
            h.pump();
        } else if (when == kAfterTheEnd) {
            ASSERT_TRUE(h.humanPlays());
            h.act(LogicGame::GAME_DRAW);
            h.pump();
        }
        ASSERT_EQ(g_logic->gameState(), 0);
        ASSERT_TRUE(h.screen->getControl("imgStart")->isVisible());
        const int setUps = h.count(LogicGame::SCREEN_INIT_GAME);
        g_userInfo->firstMove = 0;
        chooseColour(h, GUISetting::kTagComputer);
        EXPECT_FALSE(toastShown());
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), setUps + 1);
        EXPECT_EQ(g_logic->humanColour(), 1);
        EXPECT_EQ(g_logic->playerTurn(), 0); // red to move, the computer's
        ASSERT_NE(h.engine(), nullptr);
        EXPECT_EQ(h.engine()->first, 0); // engine and controller agree
        EXPECT_EQ(h.engine()->sideToMove(), 0);
        // The board is turned: black's side, the player's, at the bottom.
        EXPECT_TRUE(h.screen->getBoardView().geometry().flipped());

        const int moves = h.count(LogicGame::SCREEN_COMPUTER_MOVE);
        h.pressStart();
        h.pump();
        // The computer opened with a red piece, and the game goes on with the human to move.
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), moves + 1);
        ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->back()->from()->getPlayerId(), 0);
        EXPECT_TRUE(h.humanToMove());
        EXPECT_EQ(g_logic->playerTurn(), 1);
        EXPECT_TRUE(h.screen->getButtonBack()->isEnabled());
        EXPECT_TRUE(h.screen->getButtonHint()->isEnabled());
        ASSERT_TRUE(h.humanPlays());
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 3u);
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN) + h.count(LogicGame::SCREEN_LOSE), 0);
    }
}

TEST(RoomColour, ChosenDuringAGameItIsTheNextGamesAndAToastSaysSo) {
    FlowHarness h;
    g_userInfo->firstMove = 0;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    const auto before = g_logic->getGameRule()->getHistory()->size();
    chooseColour(h, GUISetting::kTagComputer);
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(g_logic->humanColour(), 0); // this game goes on as it was
    EXPECT_FALSE(h.screen->getBoardView().geometry().flipped());
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), before);
    EXPECT_EQ(h.engine()->sideToMove(), 0);
    ASSERT_TRUE(h.humanPlays());
    // A draw: in the next game the player has the colour chosen, black, and the computer
    // opens as red.
    h.nextGame = false;
    h.act(LogicGame::GAME_DRAW);
    h.pump();
    EXPECT_EQ(g_logic->humanColour(), 1);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_EQ(h.engine()->sideToMove(), 0);
    EXPECT_TRUE(h.screen->getBoardView().geometry().flipped());
}
