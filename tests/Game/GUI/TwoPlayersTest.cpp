// A game of two players on one device, played through the game screen on the null back
// end: both sides' taps, their clocks, take backs for either side, no hint and no engine,
// the results counted apart, and the option that turns the board at each turn.
#include "tests/support/FlowHarness.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/GUI/RoomButtons.h"
#include "Classes/Game/GUI/RoomClocks.h"
#include "Classes/Game/GUI/RoomGameMenu.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Points of the start position (column + 9 x row, row 0 red's back rank).
constexpr int kRedCannonH2 = 7 + 9 * 2;
constexpr int kRedCannonE2 = 4 + 9 * 2;
constexpr int kBlackHorseH9 = 7 + 9 * 9;
constexpr int kBlackHorseG7 = 6 + 9 * 7;
constexpr int kBlackPawnE6 = 4 + 9 * 6;
constexpr int kRedPawnE3 = 4 + 9 * 3;

// A harness in English with a game of two players joined and started (from `fen`, a
// position to play from, when one is given).
struct TwoPlayers {
    explicit TwoPlayers(const std::string& fen = "") {
        LocalizedStrings::reset();
        LocalizedStrings::loadFile("res/Localized_en");
        g_userInfo->languageGame = 1;
        g_logic->chooseTwoPlayers(true);
        g_logic->setPositionToPlay(fen);
        h.join(0);
    }
    ~TwoPlayers() { LocalizedStrings::reset(); }

    // The side to move taps a piece, then its target.
    void play(int from, int to) {
        h.touchCell(from);
        h.pump();
        h.touchCell(to);
        h.pump();
    }
    platform::Text* clock(int chair) const {
        return dynamic_cast<platform::Text*>(h.screen->getControl("lblTime" + std::to_string(chair)));
    }
    // The label of the running clock: 0 the bottom one, 1 the top one, -1 neither.
    int running() const {
        for (int chair = 0; chair < 2; ++chair)
            if (clock(chair) && clock(chair)->getColor() == RoomClocks::kRunning) return chair;
        return -1;
    }
    // Where the board shows the piece standing on `cell`.
    float shownY(int cell) const {
        const Chess* chess = h.screen->getBoardView().piece(g_logic->getCell(cell)->getIndex());
        return chess ? chess->getPositionY() : -1.f;
    }
    FlowHarness h;
};

} // namespace

// Red's pieces move on red's turn and black's on black's; a tap on the other side's piece
// lifts nothing. Each side's clock runs on its turn. No engine is made, and there is no
// hint button.
TEST(TwoPlayers, BothSidesMoveByTapsEachWithItsClockAndNoEngine) {
    TwoPlayers t;
    auto& h = t.h;
    ASSERT_TRUE(g_logic->twoPlayers());
    ASSERT_TRUE(h.humanToMove());
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_EQ(t.running(), 0);
    EXPECT_FALSE(h.screen->getButtonHint()->isVisible());
    // Without the hint the bar's four buttons stand evenly over it, leaving no gap.
    std::vector<float> xs;
    for (int tag :
         {RoomButtons::kBackTag, RoomButtons::kUndoTag, RoomButtons::kRestartTag, RoomButtons::kSettingsTag})
        xs.push_back(h.screen->getButton(tag)->getPositionX());
    std::sort(xs.begin(), xs.end());
    const float step = xs[1] - xs[0];
    EXPECT_GT(step, 100.f);
    for (size_t i = 1; i + 1 < xs.size(); ++i)
        EXPECT_NEAR(xs[i + 1] - xs[i], step, 0.5f) << "between buttons " << i << " and " << i + 1;
    EXPECT_EQ(h.screen->getPlayer(0)->side(), 0);
    EXPECT_EQ(h.screen->getPlayer(1)->side(), 1);
    EXPECT_EQ(h.screen->getPlayer(0)->getNameLabel()->getString(), "Red");
    EXPECT_EQ(h.screen->getPlayer(1)->getNameLabel()->getString(), "Black");

    // Black's horse is refused on red's turn.
    h.touchCell(kBlackHorseH9);
    h.pump();
    EXPECT_EQ(h.screen->getCurrentChess(), nullptr);
    EXPECT_EQ(g_logic->selectedFrom(), -1);

    t.play(kRedCannonH2, kRedCannonE2);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    ASSERT_TRUE(h.humanToMove());
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_EQ(t.running(), 1);
    // Red's cannon now waits: black's horse is lifted instead.
    h.touchCell(kRedCannonE2);
    h.pump();
    EXPECT_EQ(g_logic->selectedFrom(), -1);
    t.play(kBlackHorseH9, kBlackHorseG7);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 2u);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_EQ(t.running(), 0);

    // Black's clock runs down on black's turn, red's stands at a fresh turn.
    t.play(kRedPawnE3 - 2, kRedPawnE3 - 2 + 9); // c3c4
    ASSERT_EQ(g_logic->playerTurn(), 1);
    h.frames(60 * 3 + 5);
    EXPECT_EQ(t.clock(1)->getString(), "02:57");
    EXPECT_EQ(t.clock(0)->getString(), "03:00");

    EXPECT_TRUE(h.engines.empty());
    EXPECT_TRUE(h.kinds.empty());
    EXPECT_FALSE(g_logic->getEngine());
    EXPECT_FALSE(g_logic->isSearching());
    // A hint asked anyway (the key of the button) is not given.
    h.act(LogicGame::HINT);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_HINT), 0);
    EXPECT_EQ(g_userInfo->hintsLeft, 3);
}

// A take back is one ply, for whichever side moved last, and the side that made it is to
// move again; there is nothing to take back at the start.
TEST(TwoPlayers, TakeBackIsOnePlyForEitherSide) {
    TwoPlayers t;
    auto& h = t.h;
    ASSERT_TRUE(h.humanToMove());
    EXPECT_FALSE(h.screen->getButtonUndo()->isEnabled());
    const float cannonY = t.shownY(kRedCannonH2);

    t.play(kRedCannonH2, kRedCannonE2);
    ASSERT_TRUE(h.humanToMove());
    ASSERT_TRUE(h.screen->getButtonUndo()->isEnabled());
    h.pressButton(RoomButtons::kUndoTag); // on black's turn: red's move comes back
    h.pump();
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_TRUE(g_logic->getCell(kRedCannonE2)->isEmpty());
    EXPECT_FALSE(g_logic->getCell(kRedCannonH2)->isEmpty());
    EXPECT_FLOAT_EQ(t.shownY(kRedCannonH2), cannonY);
    EXPECT_EQ(t.running(), 0);
    EXPECT_FALSE(h.screen->getButtonUndo()->isEnabled());

    t.play(kRedCannonH2, kRedCannonE2);
    t.play(kBlackHorseH9, kBlackHorseG7);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 2u);
    h.pressButton(RoomButtons::kUndoTag); // on red's turn: black's move comes back
    h.pump();
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_FALSE(g_logic->getCell(kBlackHorseH9)->isEmpty());
    EXPECT_FALSE(g_logic->getCell(kRedCannonE2)->isEmpty());
    EXPECT_EQ(t.running(), 1);
    ASSERT_TRUE(h.humanToMove());
    t.play(kBlackHorseH9, kBlackHorseG7); // black plays again
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 2u);
}

// The side to move resigns (the question names it): the other side wins, counted among the
// two-player results and in no boss's; the boss's saved game and progress are untouched,
// and the end-of-game dialog says who resigned.
TEST(TwoPlayers, TheSideToMoveResignsAndTheResultIsCountedApart) {
    const std::string saved = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR r";
    {
        TwoPlayers t;
        auto& h = t.h;
        g_layerMgr->registerLayer(LayerMgr::kEndGame, GUIEndGame::create);
        h.nextGame = true;
        g_userInfo->saveFen(0, saved);
        const int32_t progress = g_userInfo->bossLevel;
        t.play(kRedCannonH2, kRedCannonE2);
        ASSERT_EQ(g_logic->playerTurn(), 1);
        h.pressButton(RoomGameMenu::kMenuTag);
        h.pressButton(RoomGameMenu::kResignTag);
        h.pump();
        ASSERT_FALSE(h.questions.empty());
        EXPECT_EQ(h.questions.back(), "Black resigns this game?\nRed wins.");
        EXPECT_EQ(g_logic->getVerdict(), GameResult::win(0, GameResult::Reason::Resignation));
        EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
        GUIEndGame* dialog = nullptr;
        for (const auto& child : h.screen->getChildren())
            if (auto* d = dynamic_cast<GUIEndGame*>(child.get())) dialog = d;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getEndingLabel(), nullptr);
        EXPECT_EQ(dialog->getEndingLabel()->getString(), "Black resigned.");
        h.pump();
        // The game is kept as the two players': sides named, no boss.
        const GameRecord& kept = g_logic->lastRecord();
        EXPECT_EQ(kept.result, GameRecord::kRedWins);
        EXPECT_EQ(kept.tag("Red"), "Red");
        EXPECT_EQ(kept.tag("Black"), "Black");
        EXPECT_EQ(kept.tag("TwoPlayers"), "1");
        EXPECT_EQ(kept.tag("Boss"), "");
        EXPECT_EQ(kept.moves, std::vector<std::string>{"h2e2"});
        const auto stored = h.reloadUser();
        EXPECT_EQ(stored->twoPlayerResults.redWin, 1);
        EXPECT_EQ(stored->twoPlayerResults.blackWin, 0);
        EXPECT_EQ(stored->totalMatch, 0);
        for (const auto& boss : stored->bossResults)
            EXPECT_EQ(boss.win + boss.lose + boss.draw, 0);
        EXPECT_EQ(stored->bossLevel, progress);
        EXPECT_EQ(stored->readFEN(0), saved);
        // The next game: two players again, red to move from the start.
        dialog->onBackKeyPress();
        h.pump();
        ASSERT_TRUE(h.screen->isStartAllowed());
        h.act(LogicGame::START_GAME);
        h.pump();
        ASSERT_TRUE(h.humanToMove());
        EXPECT_TRUE(g_logic->twoPlayers());
        EXPECT_EQ(g_logic->playerTurn(), 0);
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);

        // Red resigns on red's turn: black wins.
        h.pressButton(RoomGameMenu::kMenuTag);
        h.pressButton(RoomGameMenu::kResignTag);
        h.pump();
        EXPECT_EQ(h.questions.back(), "Red resigns this game?\nBlack wins.");
        EXPECT_EQ(h.reloadUser()->twoPlayerResults.blackWin, 1);
    }
}

// Two players agree to a draw when asked; the draw is theirs, counted apart, even when the
// room is left before the game's end is taken.
TEST(TwoPlayers, ADrawIsAgreedAfterTheQuestion) {
    TwoPlayers t;
    auto& h = t.h;
    h.answer = [](const std::string&) { return 0; };
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(RoomGameMenu::kDrawTag);
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions.back(), "Do both players agree to a draw?");
    EXPECT_EQ(g_logic->gameState(), 1);
    h.answer = [](const std::string&) { return 1; };
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(RoomGameMenu::kDrawTag);
    h.pump(10); // the question answered
    for (int i = 0; i < 600 && h.count(LogicGame::SCREEN_RESULT) == 0; ++i)
        h.frames(1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_DRAW), 1);
    ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
    ASSERT_EQ(g_logic->gameState(), 2); // its end not taken yet
    g_logic->outRoom();
    h.pump();
    EXPECT_EQ(h.reloadUser()->twoPlayerResults.draw, 1);
    EXPECT_EQ(h.reloadUser()->totalDraw, 0);
}

// With the option on, the board turns at each turn so the side to move plays from the
// bottom: black's pieces shown low on black's turn, the bottom panel naming black with
// its clock running; back again on red's turn. Off, the board stays; the turn button
// still turns it.
TEST(TwoPlayers, TheOptionTurnsTheBoardAtEachTurn) {
    struct Case {
        int option;
        bool flippedOnBlacksTurn;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        TwoPlayers t;
        auto& h = t.h;
        g_userInfo->turnBoardEachMove = c.option;
        const float blackGeneralAtStart = t.shownY(4 + 9 * 9);
        ASSERT_GT(blackGeneralAtStart, t.shownY(4)) << c.option;
        t.play(kRedCannonH2, kRedCannonE2);
        ASSERT_EQ(g_logic->playerTurn(), 1);
        EXPECT_EQ(h.screen->getBoardView().geometry().flipped(), c.flippedOnBlacksTurn) << c.option;
        const bool blackLow = t.shownY(4 + 9 * 9) < t.shownY(4);
        EXPECT_EQ(blackLow, c.flippedOnBlacksTurn) << c.option;
        EXPECT_EQ(h.screen->getPlayer(0)->side(), c.flippedOnBlacksTurn ? 1 : 0) << c.option;
        EXPECT_EQ(t.running(), c.flippedOnBlacksTurn ? 0 : 1) << c.option;
        t.play(kBlackPawnE6, kBlackPawnE6 - 9);
        ASSERT_EQ(g_logic->playerTurn(), 0);
        EXPECT_FALSE(h.screen->getBoardView().geometry().flipped()) << c.option;
        EXPECT_EQ(h.screen->getPlayer(0)->side(), 0) << c.option;
        EXPECT_EQ(t.running(), 0) << c.option;
        // The turn button turns the board whatever the option, and the panels follow it.
        ASSERT_TRUE(h.screen->turnBoard());
        EXPECT_TRUE(h.screen->getBoardView().geometry().flipped());
        EXPECT_EQ(h.screen->getPlayer(0)->side(), 1);
        EXPECT_EQ(t.running(), 1);
    }
}

// Played on from a position (the replay's "Play from here" with two players): its side to
// move moves first, the other side's pieces wait; nothing is saved for a boss.
TEST(TwoPlayers, APositionToPlayFromIsPlayedOnByItsSideToMove) {
    TwoPlayers t("3k5/9/9/9/9/9/9/9/9/4K3R b");
    auto& h = t.h;
    ASSERT_TRUE(h.humanToMove());
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_EQ(t.running(), 1);
    EXPECT_FALSE(h.screen->getButtonUndo()->isEnabled());
    t.play(8, 8 + 9); // red's rook: not red's turn
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
    t.play(3 + 9 * 9, 3 + 9 * 8); // black's king steps down
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_TRUE(h.engines.empty());
    for (int boss = 0; boss < UserInfo::kBossCount; ++boss)
        EXPECT_FALSE(h.reloadUser()->hasFEN(boss)) << boss;
}

// Restarting a game of two players sets up another one, with no engine, and leaves the
// chosen boss's saved game as it was.
TEST(TwoPlayers, ARestartSetsUpAnotherGameOfTwoPlayers) {
    const std::string saved = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR r";
    TwoPlayers t;
    auto& h = t.h;
    g_userInfo->saveFen(g_userInfo->bossIndex, saved);
    h.nextGame = true;
    t.play(kRedCannonH2, kRedCannonE2);
    t.play(kBlackHorseH9, kBlackHorseG7);
    ASSERT_TRUE(h.humanToMove());
    h.pressButton(RoomButtons::kRestartTag);
    h.pump();
    ASSERT_TRUE(h.humanToMove());
    EXPECT_TRUE(g_logic->twoPlayers());
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_TRUE(h.engines.empty());
    EXPECT_EQ(h.reloadUser()->readFEN(g_userInfo->bossIndex), saved);
    EXPECT_EQ(h.reloadUser()->twoPlayerResults.redWin + h.reloadUser()->twoPlayerResults.blackWin +
                  h.reloadUser()->twoPlayerResults.draw,
              0);
}

// The back key asks before leaving and says the game is not kept; Cancel plays on.
TEST(TwoPlayers, LeavingSaysTheGameIsNotKept) {
    TwoPlayers t;
    auto& h = t.h;
    t.play(kRedCannonH2, kRedCannonE2);
    h.answer = [](const std::string&) { return 0; };
    h.screen->onBackKeyPress();
    h.pump();
    ASSERT_FALSE(h.questions.empty());
    EXPECT_EQ(h.questions.back(), "Leave the table?\nA game of two players is not saved.");
    EXPECT_TRUE(h.humanToMove());
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_FALSE(h.reloadUser()->hasFEN(g_userInfo->bossIndex));
}
