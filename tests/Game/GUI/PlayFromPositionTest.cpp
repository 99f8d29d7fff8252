// Playing on from a pasted position: the replay screen's "Play from here", the boss
// dialog, and the room set up from that position against the boss chosen, through the
// real screens and controller with the fake opponent.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Classes/Game/GUI/GUIReplay.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/PastedGame.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

namespace {

// A rook ending, black to move.
constexpr const char* kPasted = "3k5/4a4/9/9/9/9/9/9/4R4/5K3 b";

GUIBossLevel* bossDialog() {
    BaseLayer* main = g_layerMgr->getMainLayer();
    if (!main) return nullptr;
    for (const auto& child : main->getChildren())
        if (auto* dialog = dynamic_cast<GUIBossLevel*>(child.get()); dialog && !dialog->isLeaving())
            return dialog;
    return nullptr;
}

int piecesShown(FlowHarness& h) {
    int n = 0;
    for (const auto& child : h.screen->getBoard()->getChildren())
        n += dynamic_cast<Chess*>(child.get()) ? 1 : 0;
    return n;
}

struct Case {
    const char* pasted;
    size_t ply; // the position shown when "Play from here" is pressed
    const char* fen;
    int side;
    int colour; // the player's in the game played on
};

TEST(PlayFromPosition, ThePositionShownIsPlayedAgainstTheBossChosen) {
    const Case cases[] = {
        {kPasted, 0, "3k5/4a4/9/9/9/9/9/9/4R4/5K3 b", 1, 0},
        // A record stepped back to its first move: red's cannon is central, black moves.
        {"1. C2.5 H8+7 2. H2+3 *", 1, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b", 1, 0},
        // A game the player played as black: played on as black, the board turned.
        {"[PlayerColour \"Black\"]\n\n1. C2.5 H8+7 2. H2+3 *", 1,
         "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b", 1, 1},
    };
    for (const auto& c : cases) {
        FlowHarness h;
        h.startFirst = false;
        g_layerMgr->registerLayer(LayerMgr::kReplay, GUIReplay::create);
        g_layerMgr->registerLayer(LayerMgr::kBossLevel, GUIBossLevel::create);
        // Boss 2 has a saved game: playing from the position neither asks about it nor
        // resumes it.
        g_userInfo->saveFen(2, Notation::kStartFEN);
        GameRecord record;
        std::string error;
        ASSERT_TRUE(PastedGame::read(c.pasted, record, error)) << error;
        GUIReplay::open(record);
        h.pump();
        auto* replay = dynamic_cast<GUIReplay*>(g_layerMgr->getMainLayer());
        ASSERT_NE(replay, nullptr);
        replay->showPly(c.ply);
        ASSERT_NE(replay->getButton(GUIReplay::kPlayFrom), nullptr);
        replay->onButtonRelease(nullptr, GUIReplay::kPlayFrom);
        h.pump();
        GUIBossLevel* dialog = bossDialog();
        ASSERT_NE(dialog, nullptr) << c.pasted;
        dialog->onButtonRelease(nullptr, 3);
        h.pump();
        h.screen = dynamic_cast<RecordingRoom*>(g_layerMgr->getMainLayer());
        ASSERT_NE(h.screen, nullptr) << c.pasted;
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1) << c.pasted;
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 0) << c.pasted;
        EXPECT_TRUE(h.questions.empty()) << c.pasted;
        EXPECT_EQ(g_logic->getGameType(), 0);
        EXPECT_EQ(g_userInfo->bossIndex, 2);
        EXPECT_EQ(g_logic->writeFEN(), c.fen);
        EXPECT_EQ(g_logic->playerTurn(), c.side);
        EXPECT_EQ(g_logic->humanColour(), c.colour);
        EXPECT_EQ(h.screen->getBoardView().geometry().flipped(), c.colour == 1);
        ASSERT_NE(h.engine(), nullptr);
        EXPECT_EQ(h.engine()->startFen, c.fen);
        EXPECT_EQ(h.engine()->level, Notation::bossLevel(2));
        GameRule expected;
        ASSERT_EQ(expected.readFEN(c.fen), c.side);
        int pieces = 0;
        for (int cell = 0; cell < 90; ++cell)
            pieces += expected.getCell(cell)->getIndex() >= 0;
        EXPECT_EQ(piecesShown(h), pieces) << c.pasted;
        // The position was taken: the boss's next game is an ordinary one.
        EXPECT_FALSE(g_logic->hasPositionToPlay());
    }
}

TEST(PlayFromPosition, ClosingTheBossDialogLeavesTheNextGameOrdinary) {
    FlowHarness h;
    g_layerMgr->registerLayer(LayerMgr::kReplay, GUIReplay::create);
    g_layerMgr->registerLayer(LayerMgr::kBossLevel, GUIBossLevel::create);
    GameRecord record;
    std::string error;
    ASSERT_TRUE(PastedGame::read(kPasted, record, error));
    GUIReplay::open(record);
    h.pump();
    auto* replay = dynamic_cast<GUIReplay*>(g_layerMgr->getMainLayer());
    ASSERT_NE(replay, nullptr);
    replay->onButtonRelease(nullptr, GUIReplay::kPlayFrom);
    h.pump();
    ASSERT_NE(bossDialog(), nullptr);
    bossDialog()->onBackKeyPress();
    h.pump();
    EXPECT_FALSE(g_logic->hasPositionToPlay());
    // A boss chosen later plays from the start position.
    g_layerMgr->showBossLevel();
    h.pump();
    ASSERT_NE(bossDialog(), nullptr);
    bossDialog()->onButtonRelease(nullptr, 1);
    h.pump();
    h.screen = dynamic_cast<RecordingRoom*>(g_layerMgr->getMainLayer());
    ASSERT_NE(h.screen, nullptr);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 0);
}

} // namespace
