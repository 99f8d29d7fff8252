// The game screen and its board view, driven through taps, buttons and the back key on
// the null back end, with the fake opponent.
#include "tests/support/FlowHarness.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Classes/Game/GUI/Board/BoardGeometry.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/GUI/ThinkingMark.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Touch.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

// Red mates at once with the rook from i0 to i9 (cell 8 to 89), a checking move.
const char* const kMateInOne = "4k4/R8/9/9/9/9/9/9/9/3K4R r";
const char* const kSecond = "3k5/9/9/9/9/9/9/9/4R4/4K4 r";

void loadPositions() {
    LocalizedStrings::reset();
    LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + kMateInOne + "\";\n\"FEN2\" = \"" + kSecond +
                               "\";\n");
}

std::string label(const char* name) {
    auto* text = dynamic_cast<platform::Text*>(g_layerMgr->getMainLayer()->getControl(name));
    return text ? text->getString() : "?";
}

bool enabled(platform::Button* button) {
    return button && button->isEnabled();
}

// Every piece of the position has its sprite on its point, and no other sprite.
void expectPiecesShown(FlowHarness& h, const GameRule& position) {
    int pieces = 0;
    for (int cell = 0; cell < 90; ++cell) {
        const int index = position.getCell(cell)->getIndex();
        if (index < 0) continue;
        ++pieces;
        Chess* chess = h.screen->getBoardView().piece(index);
        ASSERT_NE(chess, nullptr) << "piece " << index;
        const auto pos = BoardGeometry::ofScreen().pointOf(cell);
        EXPECT_NEAR(chess->getPositionX(), pos.x, 0.01) << "piece " << index;
        EXPECT_NEAR(chess->getPositionY(), pos.y, 0.01) << "piece " << index;
        EXPECT_FALSE(chess->isLifted()) << "piece " << index;
    }
    int sprites = 0;
    for (const auto& child : h.screen->getBoard()->getChildren())
        sprites += dynamic_cast<Chess*>(child.get()) ? 1 : 0;
    EXPECT_EQ(sprites, pieces);
}

// A mark of the room's board is on its point with its picture.
void expectMark(FlowHarness& h, const BoardMarks::Mark& mark, int cell, const std::string& picture) {
    EXPECT_EQ(mark.cell, cell) << picture;
    EXPECT_EQ(mark.picture, picture) << "at " << cell;
    const platform::Node* node = h.screen->getBoardView().marks().nodeOf(mark);
    ASSERT_NE(node, nullptr) << picture;
    const auto point = BoardGeometry::ofScreen().pointOf(cell);
    EXPECT_FLOAT_EQ(node->getPositionX(), point.x) << picture << " at " << cell;
    EXPECT_FLOAT_EQ(node->getPositionY(), point.y) << picture << " at " << cell;
}

// The controller's board is shown.
void expectBoardShown(FlowHarness& h) {
    expectPiecesShown(h, *g_logic->getGameRule());
}

} // namespace

TEST(GUIRoom, EachSetUpLaysOutTheBoardAndWaitsForTheStartControl) {
    struct Case {
        int type;
        bool saved;
        int screen;
        const char* clock;
        bool buttonsCleared;
    };
    const Case cases[] = {
        {0, false, LogicGame::SCREEN_INIT_GAME, "03:00", true},
        {0, true, LogicGame::SCREEN_INIT_GAME_FEN, "03:00", false},
        {1, false, LogicGame::SCREEN_INIT_CO_THE, "00:00", true},
        {1, true, LogicGame::SCREEN_INIT_CO_THE_FEN, "00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        loadPositions();
        FlowHarness h;
        h.startFirst = false;
        if (c.saved) {
            if (c.type == 0)
                g_userInfo->saveFen(0, "4k4/9/9/9/9/9/9/9/3R5/3K5 r");
            else
                g_userInfo->saveFenCoThe(kSecond);
        }
        h.join(c.type);
        ASSERT_NE(h.screen, nullptr);
        EXPECT_EQ(h.count(c.screen), 1);
        if (c.saved) {
            ASSERT_EQ(h.questions.size(), 1u); // "CONTINUE_GAME", answered yes
        } else {
            EXPECT_TRUE(h.questions.empty());
        }
        EXPECT_EQ(label("lblTime0"), c.clock);
        EXPECT_EQ(label("lblTime1"), c.clock);
        EXPECT_TRUE(h.screen->getControl("imgStart")->isVisible());
        EXPECT_TRUE(h.screen->isStartAllowed());
        if (c.buttonsCleared) {
            EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
            EXPECT_FALSE(enabled(h.screen->getButtonHint()));
            EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
        }
        EXPECT_EQ(g_logic->gameState(), 0);
        expectBoardShown(h);
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, TouchingTheStartControlTwiceStartsOneGame) {
    FlowHarness h;
    h.startFirst = false;
    h.join(0);
    h.pressStart();
    h.pressStart();
    EXPECT_FALSE(h.screen->isStartAllowed());
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_START), 1);
    EXPECT_EQ(g_logic->gameState(), 1);
    EXPECT_FALSE(h.screen->getControl("imgStart")->isVisible());
    // The human opens: back and hint only.
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    EXPECT_TRUE(enabled(h.screen->getButtonHint()));
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
}

TEST(GUIRoom, TheBoardTakesTapsOnceTheStartEffectHasEnded) {
    FlowHarness h;
    h.startFirst = false;
    h.join(0);
    h.pressStart();
    h.frames(10);
    ASSERT_EQ(g_logic->gameState(), 1);
    ASSERT_TRUE(h.screen->isStarting());
    h.touchCell(25);
    h.frames(5);
    EXPECT_EQ(h.count(LogicGame::SCREEN_SELECT), 0);
    // The screen's own guard, not only the effect's fog over the board: a tap that reaches
    // the board during the effect is not taken either.
    platform::Touch touch;
    touch.location = touch.startLocation = h.screen->getBoardView().worldPointOf(25);
    ASSERT_TRUE(h.screen->onTouchBegan(touch));
    h.screen->onTouchEnded(touch);
    h.frames(5);
    EXPECT_EQ(h.count(LogicGame::SCREEN_SELECT), 0);
    EXPECT_EQ(g_logic->selectedFrom(), -1);
    h.pump();
    EXPECT_FALSE(h.screen->isStarting());
    h.touchCell(25);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_SELECT), 1);
}

TEST(GUIRoom, TapsOnPointsMapBackToThePoints) {
    FlowHarness h;
    h.join(0);
    for (int cell = 0; cell < 90; ++cell) {
        const auto world = h.screen->getBoardView().worldPointOf(cell);
        EXPECT_EQ(h.screen->getBoardView().cellAt(world), cell);
        // A little off the centre still hits the point.
        EXPECT_EQ(h.screen->getBoardView().cellAt({world.x + 20.f, world.y - 20.f}), cell);
    }
    // Nothing is clamped: right of the last column is the next row's first point.
    const auto lastOfRow0 = h.screen->getBoardView().worldPointOf(8);
    const auto cell = BoardGeometry::ofScreen().cellSize();
    EXPECT_EQ(h.screen->getBoardView().cellAt({lastOfRow0.x + cell.x, lastOfRow0.y}), 9);
}

TEST(GUIRoom, SelectingLiftsThePieceAndMarksItsTargets) {
    FlowHarness h;
    h.join(0);
    const int cannon = 25; // h2: the right cannon
    auto targets = [] {
        std::set<int> t;
        for (const auto& m : g_logic->legalMoves())
            if (m->from()->getCellId() == g_logic->selectedFrom()) t.insert(m->to()->getCellId());
        return t;
    };
    h.touchCell(cannon);
    h.pump();
    Chess* chess = h.screen->getBoardView().piece(g_logic->getCell(cannon)->getIndex());
    ASSERT_NE(chess, nullptr);
    EXPECT_TRUE(chess->isLifted());
    EXPECT_EQ(h.screen->getCurrentChess(), chess);
    EXPECT_EQ(g_logic->selectedFrom(), cannon);
    EXPECT_EQ(h.screen->getBoardView().marks().targets().size(), targets().size());
    // Each target has its mark: a dot on an empty point, a ring on a capture (h9's horse).
    int captures = 0;
    for (const auto& mark : h.screen->getBoardView().marks().targets()) {
        EXPECT_EQ(targets().count(mark.cell), 1u) << mark.cell;
        const bool capture = !g_logic->getCell(mark.cell)->isEmpty();
        captures += capture ? 1 : 0;
        expectMark(h, mark, mark.cell, capture ? BoardMarks::kCaptureTarget : BoardMarks::kQuietTarget);
    }
    EXPECT_EQ(captures, 1);
    EXPECT_GT(targets().size(), 2u);

    // The same piece again: it drops and rises, the selection and its marks stay.
    h.touchCell(cannon);
    h.pump();
    EXPECT_TRUE(chess->isLifted());
    EXPECT_EQ(g_logic->selectedFrom(), cannon);
    EXPECT_EQ(g_logic->selectedTo(), -1);
    EXPECT_EQ(h.screen->getBoardView().marks().targets().size(), targets().size());

    // Another own piece: the selection and its marks move to it.
    const int horse = 7; // h0
    h.touchCell(horse);
    h.pump();
    EXPECT_FALSE(chess->isLifted());
    Chess* second = h.screen->getBoardView().piece(g_logic->getCell(horse)->getIndex());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isLifted());
    EXPECT_EQ(g_logic->selectedFrom(), horse);
    EXPECT_EQ(h.screen->getBoardView().marks().targets().size(), targets().size());

    // An illegal target: the piece shakes, goes down, the marks go.
    h.touchCell(40);
    h.frames(2);
    EXPECT_FALSE(second->canShake()); // shaking
    h.pump();
    EXPECT_FALSE(second->isLifted());
    EXPECT_EQ(h.screen->getBoardView().marks().targets().size(), 0u);
    EXPECT_EQ(g_logic->selectedFrom(), -1);
    expectBoardShown(h);
}

TEST(GUIRoom, AMoveSlidesMarksBothSidesAndPassesTheTurn) {
    FlowHarness h;
    h.join(0);
    h.touchCell(25);
    h.pump();
    h.touchCell(22); // h2e2, the central cannon
    h.frames(3);
    Chess* cannon = h.screen->getCurrentChess();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->getLocalZOrder(), 90); // sliding above the others
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_HUMAN_MOVE), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_NEXT_TURN), 2);
    const auto pos = BoardGeometry::ofScreen().pointOf(22);
    EXPECT_NEAR(h.screen->getBoardView().piece(g_logic->getCell(22)->getIndex())->getPositionX(), pos.x,
                0.01);
    // Both sides' last moves: the previous point and the point moved to, each side's pictures.
    const auto marks = h.screen->getBoardView().marks().lastMoves();
    ASSERT_EQ(marks.size(), 4u);
    const auto reply = g_logic->getGameRule()->getHistory()->back();
    expectMark(h, marks[0], 25, BoardMarks::kLastMove[0][0]);
    expectMark(h, marks[1], 22, BoardMarks::kLastMove[0][1]);
    expectMark(h, marks[2], reply->from()->getCellId(), BoardMarks::kLastMove[1][0]);
    expectMark(h, marks[3], reply->to()->getCellId(), BoardMarks::kLastMove[1][1]);
    EXPECT_EQ(g_logic->playerTurn(), 0);
    // From the first passing of the turn on, all four are enabled on the human's turn.
    EXPECT_TRUE(enabled(h.screen->getButtonUndo()));
    EXPECT_TRUE(enabled(h.screen->getButtonHint()));
    EXPECT_TRUE(enabled(h.screen->getButtonRestart()));
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    // The human's clock runs red, the computer's waits.
    auto* clock0 = dynamic_cast<platform::Text*>(h.screen->getControl("lblTime0"));
    auto* clock1 = dynamic_cast<platform::Text*>(h.screen->getControl("lblTime1"));
    EXPECT_EQ(clock0->getColor().r, 255);
    EXPECT_EQ(clock0->getColor().g, 0);
    EXPECT_EQ(clock1->getColor().g, 233);
    expectBoardShown(h);
}

TEST(GUIRoom, ACheckingMoveShowsTheEffectAndMarkerThenTheNextSetPositionFollowsTheWin) {
    loadPositions();
    FlowHarness h;
    h.nextGame = false;
    g_userInfo->levelGame = 1;
    h.join(1);
    ASSERT_EQ(g_logic->gameState(), 1);
    h.touchCell(8);
    h.pump();
    h.touchCell(89);
    bool marker = false;
    for (int i = 0; i < 200 && !marker; ++i) {
        h.frames(1);
        marker = h.screen->getBoardView().marks().check().has_value();
    }
    ASSERT_TRUE(marker);
    // On the checked king (black's, e9), not on the checking side's.
    expectMark(h, *h.screen->getBoardView().marks().check(), 85, BoardMarks::kCheckMarker);
    auto effectShown = [&h] {
        for (const auto& child : h.screen->getBoard()->getChildren())
            if (dynamic_cast<BaseAnimation*>(child.get())) return true;
        return false;
    };
    EXPECT_TRUE(effectShown());
    h.frames(30);
    EXPECT_TRUE(effectShown());
    EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 0); // the turn passes after the effect
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_RESULT), 0);
    EXPECT_EQ(h.record.gamesEnded, 1);
    EXPECT_EQ(g_userInfo->levelGame, 2);
    // The next position is set up at once and waits for the start control.
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE), 2);
    EXPECT_EQ(g_logic->writeFEN(), kSecond);
    EXPECT_FALSE(h.screen->getBoardView().marks().check().has_value());
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 0u);
    EXPECT_TRUE(h.screen->getControl("imgStart")->isVisible());
    EXPECT_EQ(label("lblTime0"), "00:00");
    expectBoardShown(h);
    LocalizedStrings::reset();
}

TEST(GUIRoom, ANormalGameIsPlayedThroughTheScreenToItsResultAndTheNextIsSetUp) {
    FlowHarness h;
    g_userInfo->bossIndex = 1;
    h.join(0);
    h.playToEnd();
    ASSERT_EQ(h.record.gamesEnded, 1) << "the game did not end";
    EXPECT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 2);
    EXPECT_EQ(g_logic->gameState(), 0);
    EXPECT_EQ(g_userInfo->totalMatch, 1);
    EXPECT_TRUE(h.screen->isStartAllowed());
    EXPECT_TRUE(h.screen->getControl("imgStart")->isVisible());
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    EXPECT_FALSE(enabled(h.screen->getButtonHint()));
    EXPECT_EQ(label("lblTime0"), "03:00");
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 0u);
    expectBoardShown(h);
}

TEST(GUIRoom, TakeBackAsksAboutTheAdOnceAndRestoresCapturedPieces) {
    FlowHarness h;
    h.join(0);
    // The right cannon takes the horse at h9; the fake opponent answers with a capture.
    h.touchCell(25);
    h.pump();
    h.touchCell(88);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), 1);
    const std::string before = LogicGame::kStartFEN;

    h.pressButton(3);
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u); // "POPUP_ADMOB", confirmed
    EXPECT_EQ(h.count(LogicGame::SCREEN_UNDO), 1);
    EXPECT_EQ(g_logic->writeFEN(), before);
    EXPECT_FALSE(g_logic->isBusy());
    expectBoardShown(h);
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 0u);
    EXPECT_FALSE(enabled(h.screen->getButtonUndo())); // nothing left to take back
    EXPECT_TRUE(enabled(h.screen->getButtonHint()));
    EXPECT_TRUE(enabled(h.screen->getButtonRestart()));

    // The second time nothing is asked.
    ASSERT_TRUE(h.humanPlays());
    h.pressButton(3);
    h.pump();
    EXPECT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.count(LogicGame::SCREEN_UNDO), 2);
    expectBoardShown(h);
}

TEST(GUIRoom, RefusingTheAdQuestionGivesTheButtonsBack) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.answer = [](const std::string&) { return 0; };
    h.pressButton(5);
    h.pump();
    EXPECT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(g_userInfo->hintsLeft, 3); // no hint given
    EXPECT_TRUE(enabled(h.screen->getButtonHint()));
    EXPECT_TRUE(enabled(h.screen->getButtonUndo()));
    EXPECT_TRUE(enabled(h.screen->getButtonRestart()));
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
}

TEST(GUIRoom, HintsPlayForTheHumanUntilTheLimit) {
    FlowHarness h;
    h.join(0);
    for (int left = 3; left >= 0; --left) {
        const size_t moves = g_logic->getGameRule()->getHistory()->size();
        h.pressButton(5);
        h.pump();
        EXPECT_EQ(g_userInfo->hintsLeft, left - 1);
        ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), moves + 2); // the hint, then the answer
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->getListMove()[moves]->from()->getPlayerId(), 0);
        expectBoardShown(h);
    }
    // At -1: the limit is told and the hint button stays off.
    const size_t moves = g_logic->getGameRule()->getHistory()->size();
    h.pressButton(5);
    platform::Node* toast = platform::Director::instance().getRunningScene()->getChildByTag(Toast::kTag);
    EXPECT_NE(toast, nullptr);
    h.pump();
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), moves);
    EXPECT_FALSE(enabled(h.screen->getButtonHint()));
    EXPECT_TRUE(enabled(h.screen->getButtonUndo()));
}

TEST(GUIRoom, RestartAsksAndSetsUpANewGame) {
    FlowHarness h;
    h.nextGame = false;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pressButton(4);
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u); // "ASK_RESTART_GAME", confirmed
    EXPECT_EQ(h.count(LogicGame::SCREEN_END_GAME), 1);
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME), 2);
    EXPECT_EQ(g_logic->writeFEN(), LogicGame::kStartFEN);
    EXPECT_EQ(g_userInfo->totalMatch, 0);
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 0u);
    EXPECT_TRUE(h.screen->getControl("imgStart")->isVisible());
    expectBoardShown(h);
}

TEST(GUIRoom, CancellingTheLeaveQuestionStaysInTheGame) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    const std::string position = g_logic->writeFEN();
    h.answer = [](const std::string&) { return 0; };
    h.screen->onBackKeyPress();
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("ASK_SAVE_GAME"));
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
    ASSERT_NE(h.screen, nullptr);
    EXPECT_EQ(g_logic->getGameType(), 0);
    EXPECT_EQ(g_logic->writeFEN(), position);
    // The game goes on.
    ASSERT_TRUE(h.humanPlays());
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 4u);
}

TEST(GUIRoom, LeavingANormalGameSavesItAndOffersItAgainOnReturn) {
    FlowHarness h;
    g_userInfo->bossIndex = 2;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    const std::string saved = g_logic->writeFEN();
    h.screen->onBackKeyPress();
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u); // "ASK_SAVE_GAME", confirmed
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kLobby);
    EXPECT_EQ(h.screen, nullptr);
    EXPECT_EQ(g_logic->getGameType(), -1);
    EXPECT_EQ(g_userInfo->readFEN(2), saved);

    h.join(0);
    ASSERT_EQ(h.questions.size(), 2u); // "CONTINUE_GAME"
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(g_logic->writeFEN(), saved);
    expectBoardShown(h);
}

TEST(GUIRoom, ASetPositionIsLeftOnlyWhenConfirmed) {
    loadPositions();
    FlowHarness h;
    h.join(1);
    h.answer = [](const std::string&) { return 0; };
    h.screen->onBackKeyPress();
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u); // "ASK_QUIT_GAME"
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
    h.answer = [](const std::string&) { return 1; };
    h.screen->onBackKeyPress();
    h.pump();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kLobby);
    LocalizedStrings::reset();
}

TEST(GUIRoom, WaitingAtTheStartControlTheBackKeyLeavesAtOnce) {
    FlowHarness h;
    h.startFirst = false;
    h.join(0);
    h.screen->onBackKeyPress();
    h.pump();
    EXPECT_TRUE(h.questions.empty());
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kLobby);
}

// The human has played a move and the computer searches until stopped (then plays a move
// of its own, as a real engine does); `before` is the position of the human's turn.
void startLongSearch(FlowHarness& h, std::string& before) {
    g_userInfo->bossIndex = 2;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    ASSERT_TRUE(h.humanToMove());
    h.waitForSearches = false;
    before = g_logic->writeFEN();
    h.engine()->waitForFlag = true;
    h.engine()->moveWhenStopped = true;
    h.frames(90); // the turn's toast has gone
    const auto move = g_logic->legalMoves().front();
    h.touchCell(move->from()->getCellId());
    h.pump();
    h.touchCell(move->to()->getCellId());
    for (int i = 0; i < 600 && !g_logic->isSearching(); ++i)
        h.frames(1);
    ASSERT_TRUE(g_logic->isSearching());
}

TEST(GUIRoom, WhileTheComputerThinksItsPanelSaysSoAndTheBackKeyAsksWithTheSearchStopped) {
    FlowHarness h;
    std::string before;
    startLongSearch(h, before);
    h.frames(150); // the clock of the side to move ticks during the search
    EXPECT_EQ(label("lblTime1"), "02:58");
    const ThinkingMark* mark = h.screen->getThinkingMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getLabel()->getString(), ThinkingMark::text(2));
    const int answered = h.count(LogicGame::SCREEN_COMPUTER_MOVE);

    h.answer = [](const std::string&) { return 0; };
    h.screen->onBackKeyPress();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("ASK_SAVE_GAME"));
    EXPECT_FALSE(g_logic->isSearching()); // stopped while the question is open
    EXPECT_TRUE(g_logic->isSearchPaused());
    // The engine took back the move it had played: it and the controller agree.
    EXPECT_EQ(h.engine()->rule.writeFEN(), g_logic->getGameRule()->writeFEN());
    EXPECT_EQ(g_userInfo->readFEN(2), before); // saved at the player's last turn

    // Cancel: the computer's turn goes on and it answers.
    h.engine()->waitForFlag = false;
    h.waitForSearches = true;
    h.pump();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
    EXPECT_TRUE(h.humanToMove());
    EXPECT_EQ(h.count(LogicGame::SCREEN_COMPUTER_MOVE), answered + 1);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 4u);
    EXPECT_FALSE(mark->isVisible());
}

TEST(GUIRoom, TheThinkingSignReadsInBothLanguages) {
    // With QUORLIN_SHOTS set, the room is kept as a picture there in each language.
    const char* shots = std::getenv("QUORLIN_SHOTS");
    for (int language : {0, 1}) {
        FlowHarness h;
        LocalizedStrings::reset();
        LocalizedStrings::loadFile("res/Localized_vi");
        LocalizedStrings::loadFile("res/Localized_en");
        LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
        g_userInfo->languageGame = language;
        std::string before;
        startLongSearch(h, before);
        h.frames(200);
        const ThinkingMark* mark = h.screen->getThinkingMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getLabel()->getString(), language == 0 ? "Đang nghĩ 3 giây" : "Thinking 3 s");
        if (shots)
            platform::Director::instance().saveScreenshot(std::string(shots) + "/thinking-" +
                                                          (language == 0 ? "vi" : "en") + ".png");
        h.engine()->flag->store(true); // lets the fake search return
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

TEST(GUIRoom, LeavingWhileTheComputerThinksKeepsTheGameOfThePlayersLastTurn) {
    FlowHarness h;
    std::string before;
    startLongSearch(h, before);
    h.screen->onBackKeyPress(); // confirmed
    h.pump();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kLobby);
    EXPECT_FALSE(g_logic->isSearching());
    EXPECT_EQ(g_userInfo->readFEN(2), before);
    h.join(0);
    EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("CONTINUE_GAME"));
    EXPECT_EQ(g_logic->writeFEN(), before);
}

TEST(GUIRoom, TheClocksCountOneSecondPerSecondOfPlay) {
    struct Case {
        int type;
        int frames;
        const char* shown;
    };
    const Case cases[] = {
        {0, 60, "02:59"}, {0, 600 * 60 / 10, "02:00"}, {1, 600 * 60, "10:00"}, {1, 300 * 60 + 30, "05:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        loadPositions();
        FlowHarness h;
        h.join(c.type);
        ASSERT_TRUE(h.humanToMove());
        h.frames(c.frames);
        EXPECT_EQ(label("lblTime0"), c.shown);
    }
    // A 3:00 clock runs out after 180 s of play, not later.
    FlowHarness h;
    h.join(0);
    h.frames(180 * 60 - 2);
    EXPECT_EQ(h.count(LogicGame::SCREEN_LOSE), 0);
    h.frames(4);
    EXPECT_EQ(h.count(LogicGame::SCREEN_LOSE), 1);
    LocalizedStrings::reset();
}

TEST(GUIRoom, TheClocksStandStillUnderTheGamesQuestions) {
    // Each question opened on the human's turn: the ad question of the first take back,
    // the restart question, the leave question, the settings.
    struct Case {
        const char* name;
        std::function<void(FlowHarness&)> open;
    };
    const Case cases[] = {
        {"take back's ad question", [](FlowHarness& h) { h.pressButton(3); }},
        {"restart", [](FlowHarness& h) { h.pressButton(4); }},
        {"leave", [](FlowHarness& h) { h.screen->onBackKeyPress(); }},
        {"settings", [](FlowHarness& h) { h.pressButton(6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        g_userInfo->hintOfferShown = 0;
        h.join(0);
        ASSERT_TRUE(h.humanPlays());
        h.frames(60);
        ASSERT_EQ(label("lblTime0"), "02:59");
        c.open(h);
        h.frames(300); // the question stays open: no answer yet
        EXPECT_EQ(label("lblTime0"), "02:59");
    }
}

TEST(GUIRoom, ATakeBackGivesAFreshClockAndAWinEffectStopsIt) {
    FlowHarness h;
    g_userInfo->hintOfferShown = 1;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.frames(300);
    ASSERT_EQ(label("lblTime0"), "02:55");
    h.pressButton(3);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_UNDO), 1);
    EXPECT_EQ(label("lblTime0"), "03:00");
    EXPECT_EQ(h.screen->getPlayer(0)->getTurnTime(), 180);
    h.frames(60);
    EXPECT_EQ(label("lblTime0"), "02:59");

    // A mating move in a set position: the clock stops with the move, through its effects.
    loadPositions();
    FlowHarness s;
    s.nextGame = false;
    g_userInfo->levelGame = 1;
    s.join(1);
    s.frames(120);
    ASSERT_EQ(label("lblTime0"), "00:02");
    s.touchCell(8);
    s.pump();
    const std::string atTheMove = label("lblTime0");
    s.touchCell(89);
    for (int i = 0; i < 400 && s.count(LogicGame::SCREEN_WIN) == 0; ++i)
        s.frames(1);
    EXPECT_EQ(label("lblTime0"), atTheMove);
    LocalizedStrings::reset();
}

TEST(GUIRoom, TheClockOfTheSideToMoveEndsTheGame) {
    struct Case {
        int type;
        int startSeconds;
        int screen;
        const char* after;
    };
    const Case cases[] = {
        {0, 2, LogicGame::SCREEN_LOSE, "00:00"},   // counts down in a normal game
        {1, 598, LogicGame::SCREEN_LOSE, "10:00"}, // counts up in a set position, lost at 10:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        loadPositions();
        FlowHarness h;
        h.join(c.type);
        ASSERT_EQ(g_logic->playerTurn(), 0);
        h.frames(61);
        EXPECT_EQ(label("lblTime0"), c.type == 0 ? "02:59" : "00:01");
        h.screen->getPlayer(0)->resetTurnTime(c.startSeconds);
        h.frames(130);
        EXPECT_EQ(h.count(c.screen), 1);
        EXPECT_EQ(label("lblTime0"), c.after);
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, InEnglishNoSloganIsShown) {
    struct Case {
        int language;
        bool slogan;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        LocalizedStrings::reset();
        FlowHarness h;
        g_userInfo->languageGame = c.language;
        h.startFirst = false;
        h.join(0);
        EXPECT_EQ(h.screen->getControl("txtSlogan")->isVisible(), c.slogan);
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, EveryFifthTickTurnsTheHourglassAndDrawsASlogan) {
    FlowHarness h;
    LocalizedStrings::reset();
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
    g_userInfo->languageGame = 0;
    h.join(0);
    auto* slogan = dynamic_cast<platform::Text*>(h.screen->getControl("txtSlogan"));
    platform::Node* hourglass = h.screen->getControl("iconTime");
    ASSERT_NE(slogan, nullptr);
    ASSERT_NE(hourglass, nullptr);
    EXPECT_TRUE(slogan->isVisible());
    EXPECT_NE(slogan->getString(), ""); // drawn at the set-up
    h.frames(4 * 60 + 30);
    EXPECT_EQ(hourglass->getRotation(), 0.f);
    h.frames(60); // the fifth tick
    const std::string fifth = slogan->getString();
    h.frames(60);
    EXPECT_FLOAT_EQ(hourglass->getRotation(), 180.f);
    EXPECT_NE(fifth, "");
    EXPECT_EQ(fifth.rfind("SLOGAN", 0), std::string::npos); // a text, not a key
    LocalizedStrings::setLanguageSource({});
    LocalizedStrings::reset();
}

TEST(GUIRoom, OnScreensOf320PixelsOrLessTheBottomBarMakesRoomForTheBanner) {
    struct Case {
        float width;
        float raised;
    };
    for (const Case c : {Case{320.f, 40.f}, Case{321.f, 0.f}, Case{720.f, 0.f}}) {
        SCOPED_TRACE(c.width);
        FlowHarness h;
        platform::Director::instance().setBackend(
            std::make_unique<platform::NullVideo>(platform::Size{c.width, std::round(c.width * 16.f / 9.f)}));
        h.startFirst = false;
        h.join(0);
        ASSERT_NE(h.screen, nullptr);
        EXPECT_FLOAT_EQ(h.screen->getControl("imgBgBottom")->getPositionY(), 65.f + c.raised);
    }
}

TEST(GUIRoom, TheStartMovesChecksAndResultsAreHeardOnlyWithTheSoundOn) {
    struct Case {
        int enableSound;
        bool heard;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.enableSound);
        loadPositions();
        auto owned = std::make_unique<platform::NullAudioBackend>();
        const platform::NullAudioBackend* audio = owned.get();
        platform::AudioEngine::instance().setBackend(std::move(owned));
        {
            FlowHarness h;
            g_soundMgr = SoundMgr::create();
            g_gameSound = GameSound::create({[] { return g_soundMgr.get(); }, [] { return false; },
                                             [] { return g_userInfo && g_userInfo->enableSound == 1; }});
            g_userInfo->enableSound = c.enableSound;
            h.join(1);
            h.touchCell(8);
            h.pump();
            h.touchCell(89); // a quiet move that mates
            h.pump();
            auto heard = [audio](const char* sound) {
                for (const auto& e : audio->effectsPlayed())
                    if (e.key.find(sound) != std::string::npos) return true;
                return false;
            };
            EXPECT_EQ(heard(GameSound::kStartGame), c.heard);
            EXPECT_EQ(heard(GameSound::kChessMove), c.heard);
            EXPECT_EQ(heard(GameSound::kGeneralChecked), c.heard);
            EXPECT_EQ(heard(GameSound::kWin), c.heard);
            if (!c.heard) {
                EXPECT_TRUE(audio->effectsPlayed().empty());
            }
        }
        g_soundMgr.reset();
        platform::AudioEngine::instance().setBackend(nullptr);
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, ATakeBackDownToTheComputersOpeningMarksOnlyThatMove) {
    FlowHarness h;
    g_userInfo->firstMove = 1;
    h.join(0);
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u); // the computer opened
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 2u);
    ASSERT_TRUE(h.humanPlays());
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(), 4u);
    h.pressButton(3);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_UNDO), 1);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_EQ(h.screen->getBoardView().marks().lastMoves().size(),
              2u); // the opening move's, the human to move
    EXPECT_EQ(g_logic->playerTurn(), 0);
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    expectBoardShown(h);
}

TEST(GUIRoom, AWinRaisesThePlayersStarsOnTheScreen) {
    FlowHarness h;
    h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
    g_userInfo->bossIndex = 3;
    h.join(0);
    ASSERT_NE(h.screen->getPlayer(0), nullptr);
    EXPECT_EQ(h.screen->getPlayer(0)->getLevel(), 0); // no boss beaten yet (-1 shows as 0)
    EXPECT_FALSE(h.screen->getPlayer(0)->getStar(1)->isVisible());
    ASSERT_TRUE(h.humanPlays()); // the engine resigns: won
    h.pump();
    ASSERT_EQ(h.record.gamesEnded, 1);
    EXPECT_EQ(g_userInfo->bossLevel, 3);
    EXPECT_EQ(h.screen->getPlayer(0)->getLevel(), 3);
    EXPECT_TRUE(h.screen->getPlayer(0)->getStar(4)->isVisible());
    EXPECT_FALSE(h.screen->getPlayer(0)->getStar(5)->isVisible());
}

TEST(GUIRoom, AnotherOpponentChosenOnTheScreenRelabelsItsPanel) {
    FlowHarness h;
    g_userInfo->bossIndex = 1;
    h.join(0);
    ASSERT_NE(h.screen->getPlayer(1), nullptr);
    EXPECT_EQ(h.screen->getPlayer(1)->getLevel(), 1);
    g_userInfo->bossIndex = 4;
    h.act(LogicGame::JOIN_ROOM); // the boss dialog opened from the end-of-game dialog
    h.pump();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
    EXPECT_EQ(h.screen->getPlayer(1)->getLevel(), 4);
}

TEST(GUIRoom, WhileTheContinueQuestionIsOpenTheSavedGameIsOnTheBoardAndOnlyBackIsEnabled) {
    struct Case {
        int type;
        const char* saved;
        bool readable;
    };
    const Case cases[] = {
        {0, "4k4/9/9/9/9/9/9/9/3R5/3K5 r", true},
        {1, kSecond, true},
        {0, "not a position", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        loadPositions();
        FlowHarness h;
        h.startFirst = false;
        if (c.type == 0)
            g_userInfo->saveFen(0, c.saved);
        else
            g_userInfo->saveFenCoThe(c.saved);
        int asked = 0;
        h.answer = [&](const std::string& text) {
            EXPECT_EQ(text, LocalizedStrings::getLocalization("CONTINUE_GAME"));
            ++asked;
            if (c.readable) {
                auto saved = GameRule::create();
                EXPECT_GE(saved->readFEN(c.saved), 0);
                expectPiecesShown(h, *saved);
            } else {
                EXPECT_EQ(h.screen->getBoardView().piece(0), nullptr) << "no piece of an unreadable game";
            }
            EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
            EXPECT_FALSE(enabled(h.screen->getButtonHint()));
            EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
            EXPECT_TRUE(enabled(h.screen->getButtonBack()));
            return 1;
        };
        h.join(c.type);
        ASSERT_NE(h.screen, nullptr);
        EXPECT_EQ(asked, 1);
        // The answer's set-up lays the board out again, from the controller's position.
        expectBoardShown(h);
        EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
        EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, ABossChosenAfterAWinPlaysItsOwnGameAndTheWinCountsForTheBossBeaten) {
    // The boss dialog opened from the end-of-game dialog, before the game's end is taken
    // (within the 3 s) or after it, when the next game is already set up.
    for (bool beforeTheEnd : {true, false}) {
        SCOPED_TRACE(beforeTheEnd ? "before the end" : "after the end");
        FlowHarness h;
        h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
        g_userInfo->bossIndex = 0;
        h.join(0);
        // The human's move; the engine resigns: won, so the computer opens the next game.
        ASSERT_TRUE(h.humanToMove());
        const auto move = g_logic->legalMoves().front();
        h.touchCell(move->from()->getCellId());
        h.pump();
        h.touchCell(move->to()->getCellId());
        if (beforeTheEnd) {
            for (int i = 0; i < 3000 && h.count(LogicGame::SCREEN_RESULT) == 0; ++i) {
                if (g_logic->isSearching()) h.pool->waitIdle();
                h.frames(1);
            }
            ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
            ASSERT_EQ(h.record.gamesEnded, 0);
        } else {
            h.pump();
            ASSERT_EQ(h.record.gamesEnded, 1);
        }
        g_userInfo->bossIndex = 5;
        h.act(LogicGame::JOIN_ROOM);
        h.pump();
        ASSERT_EQ(h.record.gamesEnded, 1);
        EXPECT_EQ(g_userInfo->bossLevel, 0);
        EXPECT_EQ(g_userInfo->bossResults[0].win, 1);
        EXPECT_EQ(g_userInfo->bossResults[5].win, 0);
        // The game waiting at the start control is the new boss's: its strength, and the
        // engine and the controller agree on who opens it (the computer, after a win).
        EXPECT_EQ(h.screen->getPlayer(1)->getLevel(), 5);
        FakeEngine* engine = h.engine();
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->level, g_userInfo->getBossLevel());
        EXPECT_EQ(engine->sideToMove(), g_logic->playerTurn());
        EXPECT_EQ(g_logic->gameState(), 0);
        expectBoardShown(h);
    }
}

TEST(GUIRoom, ABossChosenDuringOrAfterTheEndOffersItsSavedGame) {
    for (bool duringTheEnd : {true, false}) {
        SCOPED_TRACE(duringTheEnd ? "during the end" : "after the end");
        FlowHarness h;
        h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
        h.join(0);
        const auto move = g_logic->legalMoves().front();
        h.touchCell(move->from()->getCellId());
        h.pump();
        h.touchCell(move->to()->getCellId());
        if (duringTheEnd) {
            // The result effect is playing: the game's end is not taken yet.
            for (int i = 0; i < 3000 && h.count(LogicGame::SCREEN_WIN) == 0; ++i) {
                if (g_logic->isSearching()) h.pool->waitIdle();
                h.frames(1);
            }
            ASSERT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
            ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 0);
        } else {
            h.pump();
            ASSERT_EQ(h.record.gamesEnded, 1);
        }
        const std::string saved = "4k4/9/9/9/9/9/9/9/3R5/3K5 r";
        g_userInfo->saveFen(3, saved);
        g_userInfo->bossIndex = 3;
        const size_t asked = h.questions.size();
        h.act(LogicGame::JOIN_ROOM);
        h.pump();
        ASSERT_EQ(h.record.gamesEnded, 1);
        ASSERT_EQ(h.questions.size(), asked + 1);
        EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("CONTINUE_GAME"));
        EXPECT_EQ(g_logic->writeFEN(), saved); // answered yes
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
        EXPECT_EQ(h.engine()->startFen, saved);
        expectBoardShown(h);
    }
}

TEST(GUIRoom, OnTheFirstTurnOfAGameTheComputerOpenedTakeBackIsDisabledAndNothingSticks) {
    FlowHarness h;
    g_userInfo->firstMove = 1;
    g_userInfo->hintOfferShown = 1;
    h.join(0);
    ASSERT_TRUE(h.humanToMove());
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    EXPECT_TRUE(enabled(h.screen->getButtonHint()));
    // A press that reaches it anyway changes nothing.
    h.screen->onButtonRelease(h.screen->getButtonUndo(), 3);
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_UNDO), 0);
    EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 1u);
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    EXPECT_TRUE(enabled(h.screen->getButtonRestart()));
    EXPECT_TRUE(h.humanToMove());
    // After the human's move and the computer's answer it is enabled.
    ASSERT_TRUE(h.humanPlays());
    EXPECT_TRUE(enabled(h.screen->getButtonUndo()));
}

// The key F turns the board: black's side comes to the bottom, every piece and mark goes
// to its point in the turned board, taps still reach the points, a game goes on on it,
// and a second F turns it back.
TEST(GUIRoom, TheKeyFTurnsTheBoardAndTheGameGoesOnOnIt) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays()); // a move, and the computer's answer: last-move marks on both sides
    h.pump();
    ASSERT_TRUE(h.humanToMove());
    const BoardView& view = h.screen->getBoardView();
    const auto marksBefore = view.marks().lastMoves();
    ASSERT_FALSE(marksBefore.empty());
    const platform::Vec2 redKingBefore = view.piece(0)->getPosition();
    const platform::Vec2 blackKingBefore = view.piece(16)->getPosition();

    platform::Director::instance().dispatchKey(platform::KeyCode::F, true);
    platform::Director::instance().dispatchKey(platform::KeyCode::F, false);
    h.frames(2);
    EXPECT_TRUE(view.geometry().flipped());
    // Each piece stands where the piece on the mirrored point stood: the kings, which
    // have not moved and face each other on the e-file, swap places.
    EXPECT_EQ(view.piece(0)->getPosition(), blackKingBefore);
    EXPECT_EQ(view.piece(16)->getPosition(), redKingBefore);
    const BoardGeometry turned = BoardGeometry::ofScreen(true);
    for (int index = 0; index < 32; ++index) {
        const Chess* piece = view.piece(index);
        if (!piece) continue;
        int cell = -1;
        for (int c = 0; c < 90; ++c)
            if (g_logic->getCell(c)->getIndex() == index) cell = c;
        EXPECT_EQ(piece->getPosition(), turned.pointOf(cell)) << index;
    }
    EXPECT_EQ(view.marks().lastMoves(), marksBefore);
    for (const auto& mark : view.marks().lastMoves())
        EXPECT_EQ(view.marks().nodeOf(mark)->getPosition(), turned.pointOf(mark.cell));
    for (int cell = 0; cell < 90; ++cell)
        EXPECT_EQ(view.cellAt(view.worldPointOf(cell)), cell);
    // The game goes on: the human's next move is taken through the turned board.
    ASSERT_TRUE(h.humanPlays());
    h.pump();

    // The button beside the player's clock turns it back.
    auto* button = dynamic_cast<platform::Button*>(h.screen->getControl("btnTurn"));
    ASSERT_NE(button, nullptr);
    const auto& size = button->getContentSize();
    const auto centre = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    h.touch(centre.x, centre.y);
    h.frames(2);
    EXPECT_FALSE(view.geometry().flipped());
    // Not while a piece slides: the play waits for its landing.
    ASSERT_TRUE(h.humanToMove());
    const auto move = g_logic->legalMoves().front();
    h.touchCell(move->from()->getCellId());
    h.frames(2);
    h.touchCell(move->to()->getCellId());
    h.frames(2);
    EXPECT_FALSE(h.screen->turnBoard());
    EXPECT_FALSE(view.geometry().flipped());
    h.pump();
    EXPECT_TRUE(h.screen->turnBoard());
}
