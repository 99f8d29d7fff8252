// How a game ended, told by the controller and said on the end-of-game dialog: checkmate,
// no legal move, the clock, a resignation, a draw by material or by the move limit.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The end-of-game dialog over the room, or null.
GUIEndGame* endOfGameDialog(FlowHarness& h) {
    for (const auto& child : h.screen->getChildren())
        if (auto* dialog = dynamic_cast<GUIEndGame*>(child.get())) return dialog;
    return nullptr;
}

} // namespace

TEST(RoomEnding, TheEndOfGameDialogSaysHowTheGameEnded) {
    struct Case {
        const char* name;
        const char* saved; // the saved game played on ("": a new game)
        std::function<void(FlowHarness&)> play;
        GameResult::Reason ending;
        const char* key;
    };
    const auto mate = [](FlowHarness& h) { // the rook from i0 to i9
        h.touchCell(8);
        h.pump();
        h.touchCell(89);
    };
    const Case cases[] = {
        {"checkmate", "4k4/R8/9/9/9/9/9/9/9/3K4R r", mate, GameResult::Reason::Checkmate, "END_CHECKMATE"},
        // The pawn steps beside the king: black has no legal move and is not in check.
        {"no legal move", "3k5/9/9/3P5/9/9/9/9/9/4K4 r",
         [](FlowHarness& h) {
             h.touchCell(57);
             h.pump();
             h.touchCell(66);
         },
         GameResult::Reason::Stalemate, "END_NO_MOVE"},
        {"the human's clock", "", [](FlowHarness& h) { h.frames(181 * 60); }, GameResult::Reason::Time,
         "END_TIME_LOST"},
        {"the computer resigns", "",
         [](FlowHarness& h) {
             h.engine()->resignAtSearch = h.engine()->searches + 1;
             h.humanPlays();
         },
         GameResult::Reason::Resignation, "END_RESIGNED_WON"},
        {"a draw by the move limit", "", [](FlowHarness& h) { h.act(LogicGame::GAME_DRAW); },
         GameResult::Reason::MoveLimit, "END_DRAW_MOVES"},
        {"a draw by material", "3ak4/9/9/9/9/9/9/9/4A4/3K5 r",
         [](FlowHarness& h) {
             h.touchCell(13);
             h.pump();
             h.touchCell(23);
         },
         GameResult::Reason::Material, "END_DRAW_MATERIAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        g_layerMgr->registerLayer(LayerMgr::kEndGame, GUIEndGame::create);
        h.nextGame = false;
        g_userInfo->bossIndex = 1;
        if (*c.saved) g_userInfo->saveFen(1, c.saved);
        h.join(0);
        ASSERT_TRUE(h.humanToMove());
        c.play(h);
        for (int i = 0; i < 2000 && h.count(LogicGame::SCREEN_RESULT) == 0; ++i) {
            if (g_logic->isSearching()) h.pool->waitIdle();
            h.frames(1);
        }
        EXPECT_EQ(g_logic->getVerdict().reason, c.ending);
        ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
        GUIEndGame* dialog = endOfGameDialog(h);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getEndingLabel(), nullptr);
        EXPECT_EQ(dialog->getEndingLabel()->getString(), LocalizedStrings::getLocalization(c.key));
    }
}
