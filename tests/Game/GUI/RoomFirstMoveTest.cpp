// Who moves first, chosen in the settings dialog over the game room: while the start
// control shows (on entering, after a restart, after a game's end) the game is set up
// again with the new order, and the computer's first move is played; during a game the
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

// Opens the settings over the room, chooses who moves first (a GUISetting tag) and closes it.
void chooseFirstMove(FlowHarness& h, int tag) {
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

TEST(RoomFirstMove, ChosenWhileTheStartControlShowsTheComputerOpensTheGame) {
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
        chooseFirstMove(h, GUISetting::kTagComputer);
        EXPECT_FALSE(toastShown());
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), setUps + 1);
        EXPECT_EQ(g_logic->playerTurn(), 1);
        ASSERT_NE(h.engine(), nullptr);
        EXPECT_EQ(h.engine()->first, 1); // engine and controller agree
        EXPECT_EQ(h.engine()->sideToMove(), 1);

        const int moves = h.count(LogicGame::SCREEN_COMPUTER_MOVE);
        h.pressStart();
        h.pump();
        // The computer opened, and the game goes on with the human to move.
        EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), moves + 1);
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
        EXPECT_TRUE(h.humanToMove());
        EXPECT_TRUE(h.screen->getButtonBack()->isEnabled());
        EXPECT_TRUE(h.screen->getButtonHint()->isEnabled());
        ASSERT_TRUE(h.humanPlays());
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 3u);
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN) + h.count(LogicGame::SCREEN_LOSE), 0);
    }
}

TEST(RoomFirstMove, ChosenDuringAGameItIsTheNextGamesAndAToastSaysSo) {
    FlowHarness h;
    g_userInfo->firstMove = 0;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    const auto before = g_logic->getGameRule()->getHistory()->size();
    chooseFirstMove(h, GUISetting::kTagComputer);
    EXPECT_TRUE(toastShown());
    EXPECT_EQ(g_logic->playerTurn(), 0); // this game goes on as it was
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), before);
    EXPECT_EQ(h.engine()->sideToMove(), 0);
    ASSERT_TRUE(h.humanPlays());
    // A draw: the next game is opened by the side chosen, the computer.
    h.nextGame = false;
    h.act(LogicGame::GAME_DRAW);
    h.pump();
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_EQ(h.engine()->sideToMove(), 1);
}
