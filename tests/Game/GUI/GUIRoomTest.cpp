// The game screen and its board view, driven through taps, buttons and the back key on
// the null back end, with the fake opponent.
#include "tests/support/FlowHarness.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Game/GUI/Board/BoardCursor.h"
#include "Classes/Game/GUI/Board/BoardGeometry.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUISetPositionList.h"
#include "Classes/Game/GUI/Player.h"
#include "Classes/Game/GUI/RoomGameMenu.h"
#include "Classes/Game/GUI/ThinkingMark.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Core/Director.h"
#include "Platform/Plugins/AdPlugin.h"
#include "Platform/Plugins/PluginFramework.h"
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Touch.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FocusRing.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <set>

namespace {

// Red mates at once with the rook from i0 to i9 (cell 8 to 89), a checking move.
const char* const kMateInOne = "4k4/R8/9/9/9/9/9/9/9/3K4R r";
// The position that follows once the first is won: rook on e1, kings on e0 and d9, red to move.
const char* const kSecond = "3k5/9/9/9/9/9/9/9/4R4/4K4 r";

// Puts just two set positions into the string table under the keys FEN1 and FEN2. The reset comes
// first so that texts from an earlier test are gone. The table is shared by the whole process, so
// tests that call this reset it again at their end.
void loadPositions() {
    LocalizedStrings::reset();
    LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + kMateInOne + "\";\n\"FEN2\" = \"" + kSecond +
                               "\";\n");
}

// A control that is absent or not a text gives "?", which equals no expected label, so the check
// fails without a null pointer being used.
std::string label(const char* name) {
    auto* text = dynamic_cast<platform::Text*>(g_layerMgr->getMainLayer()->getControl(name));
    return text ? text->getString() : "?";
}

// A null button counts as disabled. A false result therefore does not show that the button exists;
// a true one does.
bool enabled(platform::Button* button) {
    return button && button->isEnabled();
}

// Every piece of the position has its sprite on its point (in the board's orientation),
// and no other sprite.
void expectPiecesShown(FlowHarness& h, const GameRule& position) {
    int pieces = 0;
    for (int cell = 0; cell < 90; ++cell) {
        const int index = position.getCell(cell)->getIndex();
        if (index < 0) continue;
        ++pieces;
        Chess* chess = h.screen->getBoardView().piece(index);
        ASSERT_NE(chess, nullptr) << "piece " << index;
        const auto pos = h.screen->getBoardView().geometry().pointOf(cell);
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

// Test placements that load, so the room has an ad to offer; none again afterwards.
class ServedAds {
public:
    explicit ServedAds(FlowHarness& h) {
        ads().configure({{AdMobHandler::kFullScreen, platform::AdPlugin::Kind::Interstitial}});
        ads().init(platform::AdPlugin::Mode::Test);
        h.frames(static_cast<int>(platform::AdPlugin::kLoadDelay * 60) + 5);
    }
    ~ServedAds() {
        ads().init(platform::AdPlugin::Mode::None);
        // A loaded placement is used up, and none loads again.
        if (ads().isAvailable(AdMobHandler::kFullScreen)) ads().show(AdMobHandler::kFullScreen);
        ads().close(AdMobHandler::kFullScreen);
    }
    static platform::AdPlugin& ads() { return platform::PluginFramework::instance().ads(); }
};

// The controller's board is shown.
void expectBoardShown(FlowHarness& h) {
    // Compares the screen with the controller's own rule object, so a move that reached only one
    // of the two is noticed.
    expectPiecesShown(h, *g_logic->getGameRule());
}

// The game's texts in both languages and the set positions, the player's language given.
void useGameTexts(int language) {
    LocalizedStrings::reset();
    LocalizedStrings::loadFile("res/Localized_vi");
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/FEN");
    LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
    g_userInfo->languageGame = language;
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
    // No frame runs between the two touches, so the second has to be refused by what the first one
    // set at once, not by the control having vanished.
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
    // In the margins of the board a tap takes the nearest point: right of the last
    // column is still that row's last point, below the first row its points.
    const auto cell = BoardGeometry::ofScreen().cellSize();
    const struct {
        int cell;
        float dx, dy;
    } margins[] = {{8, 0.7f, 0.f},  {17, 0.7f, 0.1f}, {0, -0.6f, 0.f},
                   {4, 0.f, -0.6f}, {85, 0.f, 0.6f},  {89, 0.7f, 0.6f}};
    for (const auto& m : margins) {
        const auto point = h.screen->getBoardView().worldPointOf(m.cell);
        const platform::Vec2 tap{point.x + m.dx * cell.x, point.y + m.dy * cell.y};
        ASSERT_TRUE(h.screen->getBoardView().hits(tap)) << m.cell;
        EXPECT_EQ(h.screen->getBoardView().cellAt(tap), m.cell) << m.cell;
    }
}

TEST(GUIRoom, ATapDuringTheSelectionSwitchIsJudgedAgainstThePieceShownAsSelected) {
    FlowHarness h;
    h.join(0);
    h.touchCell(25); // the right cannon
    h.pump();
    h.touchCell(7); // the right horse: the selection switches over 0.2 s
    h.frames(3);
    h.touchCell(24); // a point the horse reaches (the cannon does not)
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_WRONG_MOVE), 0);
    EXPECT_EQ(h.count(LogicGame::SCREEN_HUMAN_MOVE), 1);
    const auto first = g_logic->getGameRule()->getHistory()->getListMove().front();
    EXPECT_EQ(first->from()->getCellId(), 7);
    EXPECT_EQ(first->to()->getCellId(), 24);
    expectBoardShown(h);
    EXPECT_EQ(h.screen->getBoardView().marks().targets().size(), 0u);
}

// Keyboard play: the arrows walk the board's cursor to a point and Enter or Space taps it,
// with the rules of a tap; a button in focus (Tab) takes Enter instead of the board.
TEST(GUIRoom, TheArrowsAndEnterPlayAMoveAsTapsDo) {
    using platform::KeyCode;
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanToMove());
    const BoardCursor& cursor = h.screen->getBoardView().cursor();
    auto key = [](KeyCode code) {
        platform::Director::instance().dispatchKey(code, true);
        platform::Director::instance().dispatchKey(code, false);
    };
    // Red at the bottom: up is a row further, right a column further.
    auto walkTo = [&](int cell) {
        if (cursor.cell() < 0) key(KeyCode::Up); // the first arrow shows the cursor
        for (int i = 0; i < 20 && cursor.cell() != cell; ++i)
            key(cursor.cell() % 9 < cell % 9   ? KeyCode::Right
                : cursor.cell() % 9 > cell % 9 ? KeyCode::Left
                : cursor.cell() / 9 < cell / 9 ? KeyCode::Up
                                               : KeyCode::Down);
        ASSERT_EQ(cursor.cell(), cell);
    };
    const int cannon = 25, centre = 22; // h2 to e2
    const int index = g_logic->getCell(cannon)->getIndex();
    walkTo(cannon);
    EXPECT_EQ(h.screen->getCurrentChess(), nullptr) << "moving the cursor taps nothing";
    key(KeyCode::Enter);
    h.pump();
    EXPECT_EQ(g_logic->selectedFrom(), cannon);
    ASSERT_NE(h.screen->getCurrentChess(), nullptr);
    EXPECT_TRUE(h.screen->getCurrentChess()->isLifted());

    key(KeyCode::Tab); // the focus goes to a button: Enter is the button's
    ASSERT_NE(h.screen->getFocusRing()->focused(), nullptr);
    // Tab walks the buttons in reading order (the move list's above the bar) to Back.
    for (int i = 0; i < 10 && h.screen->getFocusRing()->focused() != h.screen->getButtonBack(); ++i)
        key(KeyCode::Tab);
    EXPECT_EQ(h.screen->getFocusRing()->focused(), h.screen->getButtonBack());
    h.answer = [](const std::string&) { return 0; };
    key(KeyCode::Enter);
    h.pump();
    EXPECT_EQ(h.questions.size(), 1u) << "Enter pressed the back button";
    EXPECT_EQ(g_logic->selectedFrom(), cannon) << "and did not tap the board";

    walkTo(centre); // an arrow takes the focus off the buttons
    EXPECT_EQ(h.screen->getFocusRing()->focused(), nullptr);
    key(KeyCode::Space);
    h.pump();
    EXPECT_EQ(g_logic->getCell(centre)->getIndex(), index) << "the cannon went to e2";
    EXPECT_TRUE(g_logic->getCell(cannon)->isEmpty());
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
    // The mate stays on the board under the "Solved" notice; the next position is set up
    // once the notice is closed, and waits for the start control.
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE), 1);
    GameRule mated;
    mated.resetGameBoard();
    ASSERT_EQ(mated.readFEN(kMateInOne), 0);
    mated.move(GameMove::create(mated.getCell(8), mated.getCell(89)));
    expectPiecesShown(h, mated);
    ASSERT_NE(g_layerMgr->topDialog(), nullptr);
    ASSERT_EQ(g_layerMgr->topDialog()->getLayerId(), LayerMgr::kSolvedNotice);
    g_layerMgr->backKey(h.screen);
    h.frames(60);
    h.pump();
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
    ServedAds served(h); // after the interstitial of the room's entry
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
    ServedAds::ads().close(AdMobHandler::kFullScreen); // the ad shown is closed
    h.pump();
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
    ServedAds served(h); // after the interstitial of the room's entry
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

TEST(GUIRoom, HintsShowTheMoveUntilTheLimit) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    const HintBadge& badge = h.screen->getButtons().hintBadge();
    EXPECT_EQ(badge.text(), "3");
    for (int left = 3; left >= 1; --left) {
        SCOPED_TRACE(left);
        const size_t moves = g_logic->getGameRule()->getHistory()->size();
        EXPECT_TRUE(enabled(h.screen->getButtonHint()));
        h.pressButton(5);
        h.pump();
        EXPECT_EQ(g_userInfo->hintsLeft, left - 1);
        EXPECT_EQ(badge.text(), std::to_string(left - 1)); // the count on the button goes down
        // Shown, not played: rings on the move's two points, and the player's turn still.
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), moves);
        EXPECT_TRUE(g_logic->humanToMove());
        const auto rings = h.screen->getBoardView().marks().hint();
        ASSERT_EQ(rings.size(), 2u);
        expectMark(h, rings[0], rings[0].cell, BoardMarks::kHint);
        expectMark(h, rings[1], rings[1].cell, BoardMarks::kHint);
        EXPECT_TRUE(g_logic->canMove(
            GameMove::create(g_logic->getCell(rings[0].cell), g_logic->getCell(rings[1].cell))));
        EXPECT_EQ(g_logic->getCell(rings[0].cell)->getPlayerId(), 0);
        // The player plays it: the rings go.
        h.touchCell(rings[0].cell);
        h.pump();
        h.touchCell(rings[1].cell);
        h.pump();
        EXPECT_TRUE(h.screen->getBoardView().marks().hint().empty());
        ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(),
                  moves + 2); // the player's move, then the answer
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->getListMove()[moves]->from()->getCellId(),
                  rings[0].cell);
        expectBoardShown(h);
    }
    // At 0: the button is off, and a press only tells the limit.
    EXPECT_FALSE(enabled(h.screen->getButtonHint()));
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

// The back key first closes what is open over the room (the game menu, the move list),
// asking nothing; with nothing open it asks to leave. The bar's Back asks at once, and
// closes what was open.
TEST(GUIRoom, TheBackKeyClosesTheGameMenuOrTheMoveListBeforeAskingToLeave) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pump();
    h.answer = [](const std::string&) { return 0; };
    RoomGameMenu& menu = h.screen->getGameMenu();
    MoveListPanel& moves = h.screen->getMoveList();
    const struct {
        const char* open;
        int tag;
        std::function<bool()> isOpen;
    } overlays[] = {{"game menu", RoomGameMenu::kMenuTag, [&] { return menu.isOpen(); }},
                    {"move list", MoveListPanel::kToggleTag, [&] { return moves.isOpen(); }}};
    for (const auto& overlay : overlays) {
        SCOPED_TRACE(overlay.open);
        h.questions.clear();
        h.pressButton(overlay.tag);
        ASSERT_TRUE(overlay.isOpen());
        h.screen->onBackKeyPress();
        h.pump();
        EXPECT_FALSE(overlay.isOpen());
        EXPECT_TRUE(h.questions.empty());
        h.screen->onBackKeyPress();
        h.pump();
        ASSERT_EQ(h.questions.size(), 1u); // "ASK_SAVE_GAME", cancelled
        EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("ASK_SAVE_GAME"));

        h.questions.clear();
        h.pressButton(overlay.tag);
        ASSERT_TRUE(overlay.isOpen());
        h.pressButton(RoomButtons::kBackTag);
        h.pump();
        EXPECT_FALSE(overlay.isOpen());
        EXPECT_EQ(h.questions.size(), 1u);
    }
    EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
    EXPECT_TRUE(h.humanPlays()); // the game goes on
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
    // Refused first: the player stays in the room, and the same game can then be left by a second
    // press.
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
    // Nothing has been played yet, so there is nothing to ask about.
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
        std::optional<ServedAds> served;
        if (std::string(c.name) == "take back's ad question") served.emplace(h); // an ad to offer
        ASSERT_TRUE(h.humanPlays());
        h.frames(60);
        const std::string before = label("lblTime0");
        ASSERT_NE(before, "03:00"); // running
        c.open(h);
        h.frames(300); // the question stays open: no answer yet
        EXPECT_EQ(label("lblTime0"), before);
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
        // One frame more than a tick, so that exactly one second has been counted: down to 02:59
        // or up to 00:01.
        h.frames(61);
        EXPECT_EQ(label("lblTime0"), c.type == 0 ? "02:59" : "00:01");
        // Brings the clock to two seconds before its end, so minutes of frames need not be run. 2
        // counts down to 0, and 598 counts up to 600, which is 10:00.
        h.screen->getPlayer(0)->resetTurnTime(c.startSeconds);
        // Two ticks take 120 frames; the other ten leave room for the loss to be handled.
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
    // Language 0 is the control case: without it a screen that never shows a slogan would pass
    // too.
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
    // The table asks this function which language to use. It checks the record for null because it
    // stays installed beyond this statement and may be asked when no record exists.
    LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
    g_userInfo->languageGame = 0;
    h.join(0);
    auto* slogan = dynamic_cast<platform::Text*>(h.screen->getControl("txtSlogan"));
    platform::Node* hourglass = h.screen->getControl("iconTime");
    ASSERT_NE(slogan, nullptr);
    ASSERT_NE(hourglass, nullptr);
    EXPECT_TRUE(slogan->isVisible());
    EXPECT_NE(slogan->getString(), ""); // drawn at the set-up
    // 270 frames are four and a half ticks, so the fourth has passed and the hourglass must not
    // have moved.
    h.frames(4 * 60 + 30);
    EXPECT_EQ(hourglass->getRotation(), 0.f);
    // At 330 frames the fifth tick has passed, and its slogan can be read.
    h.frames(60); // the fifth tick
    const std::string fifth = slogan->getString();
    // Gives the turning time to finish before the angle is checked.
    h.frames(60);
    EXPECT_FLOAT_EQ(hourglass->getRotation(), 180.f);
    EXPECT_NE(fifth, "");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(fifth.rfind("SLOGAN", 0), std::string::npos); // a text, not a key
    // The function outlives the test unless it is removed, and later tests would then get their
    // texts chosen by it.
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
        // The screen size is replaced after the harness is set up and before the join, since the
        // room is laid out for the size it finds when it is built. The height keeps 9:16: a width
        // of 320 gives 569.
        platform::Director::instance().setBackend(
            std::make_unique<platform::NullVideo>(platform::Size{c.width, std::round(c.width * 16.f / 9.f)}));
        h.startFirst = false;
        h.join(0);
        ASSERT_NE(h.screen, nullptr);
        // The bar normally lies at 65. A width of 320 still raises it to 105, while 321 does not.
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
        // The audio engine takes over ownership in the next statement, so a plain pointer is kept
        // to read what was played. It is valid until the back end is replaced at the end of the
        // case.
        const platform::NullAudioBackend* audio = owned.get();
        platform::AudioEngine::instance().setBackend(std::move(owned));
        {
            FlowHarness h;
            g_soundMgr = SoundMgr::create();
            // The last function is asked for the setting instead of being given its value, so it
            // can be changed in the record afterwards, as the next line does.
            g_gameSound = GameSound::create({[] { return g_soundMgr.get(); }, [] { return false; },
                                             [] { return g_userInfo && g_userInfo->enableSound == 1; }});
            g_userInfo->enableSound = c.enableSound;
            h.join(1);
            h.touchCell(8);
            h.pump();
            h.touchCell(89); // a quiet move that mates
            h.pump();
            auto heard = [audio](const char* sound) {
                // A played effect is found by part of its key, so the key may contain more than
                // the sound's name.
                for (const auto& e : audio->effectsPlayed())
                    if (e.key.find(sound) != std::string::npos) return true;
                return false;
            };
            EXPECT_EQ(heard(GameSound::kStartGame), c.heard);
            EXPECT_EQ(heard(GameSound::kChessMove), c.heard);
            EXPECT_EQ(heard(GameSound::kGeneralChecked), c.heard);
            EXPECT_EQ(heard(GameSound::kWin), c.heard);
            if (!c.heard) {
                // With the sound off nothing at all may reach the back end, not just the four
                // sounds looked for above.
                EXPECT_TRUE(audio->effectsPlayed().empty());
            }
        }
        // The harness is already gone at this point. The sound manager goes next, and the back end
        // last.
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
              2u); // the opening move's, the human (black) to move
    EXPECT_EQ(g_logic->playerTurn(), 1);
    EXPECT_TRUE(g_logic->humanToMove());
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    expectBoardShown(h);
}

TEST(GUIRoom, AWinRaisesThePlayersStarsOnTheScreen) {
    FlowHarness h;
    // The engine gives up at its first search, so one move of the human is enough to win.
    h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
    g_userInfo->bossIndex = 3;
    h.join(0);
    ASSERT_NE(h.screen->getPlayer(0), nullptr);
    EXPECT_EQ(h.screen->getPlayer(0)->getLevel(), 0); // no boss beaten yet (-1 shows as 0)
    // Level 0 alone does not mean one star: with no boss beaten the level also reads 0, but the
    // first star is hidden.
    EXPECT_FALSE(h.screen->getPlayer(0)->getStar(1)->isVisible());
    ASSERT_TRUE(h.humanPlays()); // the engine resigns: won
    h.pump();
    ASSERT_EQ(h.record.gamesEnded, 1);
    // The progress takes the index of the boss just beaten.
    EXPECT_EQ(g_userInfo->bossLevel, 3);
    EXPECT_EQ(h.screen->getPlayer(0)->getLevel(), 3);
    // Stars count from 1 and levels from 0, so level 3 lights the stars up to the fourth.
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
    // Sent while the room is already shown. It must not build another screen or go back to the
    // lobby, only take over the new opponent.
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
        h.startFirst = false; // the new boss's game waits at the start control
        h.act(LogicGame::JOIN_ROOM);
        h.pump();
        // Chosen before the end, the game's end is taken with the choice.
        ASSERT_EQ(h.record.gamesEnded, beforeTheEnd ? 0 : 1);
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
        ASSERT_EQ(h.record.gamesEnded, duringTheEnd ? 0 : 1);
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

// A committed set position in both languages: its number and goal on the opponent's panel,
// and a hint shown as rings on the winning move's two points, not played; the rings go
// once the player has moved.
TEST(GUIRoom, ASetPositionShowsItsNumberAndGoalAndAHintAsRingsOnItsTwoPoints) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        FlowHarness h;
        h.nextGame = false;
        useGameTexts(language);
        g_userInfo->levelGame = 12; // a mate in two; its line starts d6d7 d8d7 e6d6
        h.join(1);
        ASSERT_EQ(g_logic->setPosition(), 12);
        EXPECT_EQ(g_logic->setPositionMateIn(), 2);
        ASSERT_NE(h.screen->getPlayer(1), nullptr);
        EXPECT_EQ(h.screen->getPlayer(1)->getNameLabel()->getString(),
                  language == 0 ? "Thế cờ 12" : "Position 12");
        ASSERT_NE(h.screen->getPlayer(1)->getGoalLabel(), nullptr);
        std::string goal = h.screen->getPlayer(1)->getGoalLabel()->getString();
        std::replace(goal.begin(), goal.end(), '\n', ' ');
        EXPECT_EQ(goal, language == 0 ? "Đỏ chiếu bí sau 2 nước" : "Red mates in 2");

        h.pressButton(5);
        h.pump();
        const auto rings = h.screen->getBoardView().marks().hint();
        ASSERT_EQ(rings.size(), 2u);
        expectMark(h, rings[0], 57, BoardMarks::kHint); // d6
        expectMark(h, rings[1], 66, BoardMarks::kHint); // d7
        EXPECT_TRUE(g_logic->getGameRule()->getHistory()->getListMove().empty());
        EXPECT_TRUE(enabled(h.screen->getButtonHint()));
        expectBoardShown(h);

        h.touchCell(57);
        h.pump();
        h.touchCell(66);
        h.pump();
        EXPECT_GE(g_logic->getGameRule()->getHistory()->size(), 1u);
        EXPECT_TRUE(h.screen->getBoardView().marks().hint().empty());
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

// The "Solved" notice open on the room, or null.
GUIDialog* solvedNotice(FlowHarness& h) {
    for (const auto& child : h.screen->getChildren())
        if (auto* notice = dynamic_cast<GUIDialog*>(child.get());
            notice && notice->getLayerId() == LayerMgr::kSolvedNotice && !notice->isClosing())
            return notice;
    return nullptr;
}

// A tap at the centre of a control.
void tapOn(FlowHarness& h, const platform::Node* node) {
    ASSERT_NE(node, nullptr);
    const auto& size = node->getContentSize();
    const auto world = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    h.touch(world.x, world.y);
}

// Position 1 (a mate in one: the cannon i5 to i9) won through the screen after about two
// seconds' thought, in the language given, without help unless a hint was asked first.
void solveTheFirst(FlowHarness& h, int language, bool withHint = false) {
    h.nextGame = false;
    useGameTexts(language);
    g_userInfo->levelGame = 1;
    h.join(1);
    ASSERT_EQ(g_logic->setPosition(), 1);
    if (withHint) {
        h.pressButton(5);
        h.pump();
    }
    h.frames(150); // the player thinks for about two seconds
    h.touchCell(53);
    h.pump();
    h.touchCell(89);
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
}

// A committed set position played through the screen to its end, in both languages:
// "Solved" says the position, the moves as the move list writes them and the time, with
// "Next" and "List"; the position is stored as solved (without help), and the next one is
// set up only once the notice is answered.
TEST(GUIRoom, ASetPositionPlayedToItsMateIsSolvedWithItsMovesAndTimeAndStored) {
    const struct {
        int language;
        const char* title;
        const char* text; // up to the time's seconds
        const char* next;
        const char* list;
    } cases[] = {{1, "Solved!", "Position 1\n1. C1+4\nTime taken: 00:0", "Next", "List"},
                 {0, "Đã giải xong!", "Thế cờ 1\n1. P1.4\nThời gian: 00:0", "Tiếp", "Danh sách"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        FlowHarness h;
        solveTheFirst(h, c.language);
        GUIDialog* notice = solvedNotice(h);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getLabel("txtTitle")->getString(), c.title);
        const std::string text = notice->getLabel("txtMessage")->getString();
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        EXPECT_NE(text.substr(text.size() - 2), "00") << "the time was counted: " << text;
        platform::Button* next = notice->getButton(GUIDialog::kTagConfirm);
        platform::Button* list = notice->getButton(GUIDialog::kTagCancel);
        ASSERT_TRUE(next && list);
        EXPECT_TRUE(next->isVisible() && list->isVisible());
        EXPECT_FALSE(notice->getButton(GUIDialog::kTagClose)->isVisible());
        EXPECT_EQ(next->getTitleText(), c.next);
        EXPECT_EQ(list->getTitleText(), c.list);
        // The two titles at one size.
        EXPECT_FLOAT_EQ(next->getTitleRenderer()->getScale(), list->getTitleRenderer()->getScale());
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->levelGame, 2);
        EXPECT_EQ(SetPositionProgress(*stored.user).state(1), SetPositionProgress::State::Solved);
        // The solved position's mate stays on the board until the notice is answered.
        EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_CO_THE), 1);
        EXPECT_EQ(g_logic->gameState(), 0);
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

// What each way out of the "Solved" notice leads to: "Next" starts the next position at
// once, "List" opens the list of the positions over the room, the back key closes it with
// the next position waiting at the start control. A win after a hint is stored as solved
// with help.
TEST(GUIRoom, TheSolvedNoticeLeadsToTheNextPositionOrTheList) {
    enum class Way { Next, List, Back };
    const struct {
        Way way;
        bool withHint;
    } cases[] = {{Way::Next, false}, {Way::List, true}, {Way::Back, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        FlowHarness h;
        solveTheFirst(h, 1, c.withHint);
        GUIDialog* notice = solvedNotice(h);
        ASSERT_NE(notice, nullptr);
        if (c.way == Way::Next) tapOn(h, notice->getButton(GUIDialog::kTagConfirm));
        if (c.way == Way::List) tapOn(h, notice->getButton(GUIDialog::kTagCancel));
        if (c.way == Way::Back) g_layerMgr->backKey(h.screen);
        h.frames(120);
        h.pump();
        EXPECT_EQ(solvedNotice(h), nullptr);
        EXPECT_EQ(g_logic->setPosition(), 2);
        EXPECT_EQ(g_logic->gameState(), c.way == Way::Next ? 1 : 0);
        EXPECT_EQ(h.screen->getControl("imgStart")->isVisible(), c.way != Way::Next);
        bool listOpen = false;
        for (const auto& child : h.screen->getChildren())
            listOpen = listOpen || dynamic_cast<GUISetPositionList*>(child.get());
        EXPECT_EQ(listOpen, c.way == Way::List);
        auto stored = h.reloadUser();
        EXPECT_EQ(stored->levelGame, 2);
        EXPECT_EQ(SetPositionProgress(*stored.user).state(1), c.withHint
                                                                  ? SetPositionProgress::State::SolvedWithHelp
                                                                  : SetPositionProgress::State::Solved);
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

// From the list opened after a win, in the room: a solved tile is set up again there, and
// in the list's "Show solution" choice its solution is played on the board at once.
TEST(GUIRoom, AChoiceFromTheListInTheRoomSetsUpThatPositionOrShowsItsSolution) {
    for (bool toWatch : {false, true}) {
        SCOPED_TRACE(toWatch);
        FlowHarness h;
        solveTheFirst(h, 1);
        tapOn(h, solvedNotice(h)->getButton(GUIDialog::kTagCancel));
        h.frames(60);
        GUISetPositionList* list = nullptr;
        for (const auto& child : h.screen->getChildren())
            if (auto* l = dynamic_cast<GUISetPositionList*>(child.get())) list = l;
        ASSERT_NE(list, nullptr);
        if (toWatch) {
            tapOn(h, list->getButton(GUISetPositionList::kSolutionTag));
            h.frames(5);
        }
        tapOn(h, list->tile(1));
        h.frames(30);
        EXPECT_EQ(g_logic->setPosition(), 1);
        EXPECT_EQ(g_logic->gameState(), 0);
        EXPECT_EQ(h.screen->solution().playing(), toWatch);
        EXPECT_EQ(h.screen->isStartAllowed(), !toWatch);
        h.frames(60 * 10);
        EXPECT_FALSE(h.screen->solution().playing());
        EXPECT_EQ(h.screen->solution().shown(), toWatch ? 1 : 0);
        EXPECT_TRUE(h.screen->isStartAllowed());
        expectBoardShown(h); // position 1 again, ready to play
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

// The first node named `name` under `node` (itself included), or null.
platform::Node* named(platform::Node* node, const std::string& name) {
    if (!node || node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (auto* found = named(child.get(), name)) return found;
    return nullptr;
}

// "Show solution" for committed positions (a mate in two and the last, a mate in seven),
// at the automatic pace, or paused and stepped by taps on the board or by "Next move":
// the line is played on the board a move at a time, each move legal where it is played,
// the last one leaving black without a legal move, the bar saying which move is shown.
// The mate stays (a moment at the pace, until the next tap otherwise); then the room's
// own position again.
TEST(GUIRoom, ShowSolutionPlaysTheShippedLineOnTheBoardToMate) {
    enum class Step { Pace, TapBoard, NextMove };
    const struct {
        int position;
        Step step;
    } cases[] = {{12, Step::Pace}, {120, Step::Pace}, {12, Step::TapBoard}, {120, Step::NextMove}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " stepped " + std::to_string(static_cast<int>(c.step)));
        FlowHarness h;
        h.startFirst = false;
        useGameTexts(c.position == 12 ? 0 : 1); // one in each language
        g_userInfo->levelGame = c.position;
        h.join(1);
        ASSERT_EQ(g_logic->setPosition(), c.position);
        const auto line = g_logic->shippedLine();
        const int plies = static_cast<int>(line.moves.size());
        ASSERT_EQ(plies, 2 * line.length - 1);
        ASSERT_TRUE(h.screen->getControl("imgStart")->isVisible());
        platform::Node* bar = named(h.screen, "solutionBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isVisible());
        ASSERT_TRUE(h.screen->showSolution());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(h.screen->isStartAllowed());
        EXPECT_FALSE(h.screen->getControl("imgStart")->isVisible());
        const bool byTap = c.step != Step::Pace;
        if (byTap) {
            tapOn(h, named(bar, "btnSolutionAuto"));
            EXPECT_FALSE(h.screen->solution().automatic());
            h.frames(60 * 3);
            EXPECT_EQ(h.screen->solution().shown(), 0) << "paused: nothing moves by itself";
        }
        const auto stepOnce = [&] {
            if (c.step == Step::TapBoard)
                h.touchCell(45);
            else
                tapOn(h, named(bar, "btnSolutionNext"));
        };

        // The rules play the line alongside: every move legal, the last one mates.
        auto rule = GameRule::create();
        ASSERT_EQ(rule->readFEN(g_logic->setPositionFen()), 0);
        int side = 0;
        int checked = 0;
        for (int frame = 0; frame < 60 * 60 && h.screen->solution().playing(); ++frame) {
            if (byTap && h.screen->solution().shown() == checked && checked < plies) stepOnce();
            h.frames(1);
            const auto marks = h.screen->getBoardView().marks().lastMoves();
            const auto m = checked < plies ? line.moves[static_cast<size_t>(checked)] : SolutionList::Move{};
            const BoardMarks::Mark landedMark{m.to, BoardMarks::kLastMove[side][1]};
            if (h.screen->solution().shown() == checked + 1 &&
                std::find(marks.begin(), marks.end(), landedMark) != marks.end()) {
                bool legal = false;
                for (const auto& g : rule->GenMove(side))
                    if (!legal && g->from()->getCellId() == m.from && g->to()->getCellId() == m.to) {
                        rule->move(g);
                        legal = true;
                    }
                ASSERT_TRUE(legal) << "move " << checked + 1;
                side = 1 - side;
                ++checked;
                expectPiecesShown(h, *rule); // the move has landed
                // With QUORLIN_SHOTS set, the solution playing is kept as a picture there.
                if (checked == 3 && std::getenv("QUORLIN_SHOTS"))
                    platform::Director::instance().saveScreenshot(std::string(std::getenv("QUORLIN_SHOTS")) +
                                                                  "/solution-" + std::to_string(c.position) +
                                                                  ".png");
            }
            if (checked == plies) break; // the mate is on the board
        }
        EXPECT_EQ(checked, plies);
        EXPECT_TRUE(rule->GenMove(1).empty()) << "black still has a move";
        auto* caption = dynamic_cast<platform::Label*>(named(bar, "txtSolution"));
        ASSERT_NE(caption, nullptr);
        const std::string n = std::to_string(plies);
        EXPECT_EQ(caption->getString(), c.position == 12
                                            ? "Lời giải: nước " + n + " / " + n + ", chiếu bí"
                                            : "Solution: move " + n + " of " + n + ", checkmate");
        const auto check = h.screen->getBoardView().marks().check();
        ASSERT_TRUE(check.has_value()) << "the mate is marked on black's king";
        EXPECT_EQ(check->cell, rule->getPosKing(1));
        h.frames(60);
        EXPECT_TRUE(h.screen->solution().playing()) << "the mate stays a moment";
        expectPiecesShown(h, *rule);
        if (byTap) {
            h.frames(60 * 5);
            EXPECT_TRUE(h.screen->solution().playing()) << "paused, the mate stays until the next tap";
            stepOnce();
        }
        h.frames(200);
        EXPECT_FALSE(h.screen->solution().playing());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(h.screen->getBoardView().marks().check().has_value());
        EXPECT_TRUE(h.screen->isStartAllowed());
        EXPECT_TRUE(h.screen->getControl("imgStart")->isVisible());
        expectBoardShown(h); // the set position again, ready to play
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
    }
}

// A solution being shown ends at once with its Close or the back key (after the move
// sliding has landed), the room's own position laid out again; the back key does not
// leave the room meanwhile.
TEST(GUIRoom, ASolutionBeingShownEndsWithItsCloseOrTheBackKey) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        FlowHarness h;
        h.startFirst = false;
        LocalizedStrings::reset();
        LocalizedStrings::loadFile("res/Localized_en");
        LocalizedStrings::loadFile("res/FEN");
        g_userInfo->languageGame = 1;
        g_userInfo->levelGame = 120;
        h.join(1);
        ASSERT_TRUE(h.screen->showSolution());
        h.frames(60 * 4); // a few moves at the pace
        ASSERT_TRUE(h.screen->solution().playing());
        EXPECT_GE(h.screen->solution().shown(), 2);
        if (backKey)
            g_layerMgr->backKey(h.screen);
        else
            tapOn(h, named(h.screen, "btnSolutionClose"));
        h.frames(60);
        EXPECT_FALSE(h.screen->solution().playing());
        EXPECT_LT(h.screen->solution().shown(), static_cast<int>(g_logic->shippedLine().moves.size()));
        EXPECT_EQ(g_layerMgr->getMainLayerId(), LayerMgr::kRoom);
        EXPECT_TRUE(h.questions.empty()) << "nothing was asked";
        EXPECT_TRUE(h.screen->isStartAllowed());
        expectBoardShown(h);
        h.pressStart(); // and the position plays
        h.pump();
        EXPECT_EQ(g_logic->gameState(), 1);
        LocalizedStrings::reset();
    }
}

// While a solution is shown the board holds its line, not the room's game: the game menu
// and the move list (of the game played before) close and do not open; once it is closed
// they answer again.
TEST(GUIRoom, WhileASolutionIsShownTheGameMenuAndMoveListStayClosed) {
    FlowHarness h;
    h.startFirst = false;
    useGameTexts(1);
    g_userInfo->levelGame = 120;
    h.join(1);
    RoomGameMenu& menu = h.screen->getGameMenu();
    MoveListPanel& moves = h.screen->getMoveList();
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(MoveListPanel::kToggleTag);
    ASSERT_TRUE(menu.isOpen());
    ASSERT_TRUE(moves.isOpen());
    ASSERT_TRUE(h.screen->showSolution());
    EXPECT_FALSE(menu.isOpen());
    EXPECT_FALSE(moves.isOpen());
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(MoveListPanel::kToggleTag);
    EXPECT_FALSE(menu.isOpen());
    EXPECT_FALSE(moves.isOpen());
    ASSERT_TRUE(h.screen->solution().playing());
    tapOn(h, named(h.screen, "btnSolutionClose"));
    h.frames(60);
    ASSERT_FALSE(h.screen->solution().playing());
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(MoveListPanel::kToggleTag);
    EXPECT_TRUE(menu.isOpen());
    EXPECT_TRUE(moves.isOpen());
    LocalizedStrings::reset();
}

// A set position's hint is proven on the task pool (here held behind another task) and its
// answer shown as rings when it comes back; an answer that comes back once the game has
// moved on (set up again) or was left is dropped. The back key stops the proof for its
// question, and Cancel asks for it again.
TEST(GUIRoom, ASetPositionHintFromTheTaskPoolIsDroppedOnceItsGameHasMovedOn) {
    enum class Then { Waits, SetUpAgain, Leaves, BackKeyCancelled };
    for (Then then : {Then::Waits, Then::SetUpAgain, Then::Leaves, Then::BackKeyCancelled}) {
        SCOPED_TRACE(static_cast<int>(then));
        FlowHarness h;
        h.nextGame = false;
        h.answer = [](const std::string&) { return 0; }; // a question is cancelled
        LocalizedStrings::reset();
        LocalizedStrings::loadFile("res/Localized_en");
        LocalizedStrings::loadFile("res/FEN");
        g_userInfo->languageGame = 1;
        g_userInfo->levelGame = 12;
        h.join(1);
        ASSERT_EQ(g_logic->gameState(), 1);
        std::promise<void> release;
        std::shared_future<void> held = release.get_future().share();
        h.pool->enqueue([held] { held.wait(); });
        h.pressButton(5);
        h.frames(3);
        EXPECT_TRUE(g_logic->isSearching());
        EXPECT_FALSE(g_logic->humanToMove()) << "the player's requests wait for the hint";
        if (then == Then::SetUpAgain) h.act(LogicGame::INIT_CO_THE);
        if (then == Then::Leaves) g_logic->outRoom();
        if (then == Then::BackKeyCancelled) g_layerMgr->backKey(h.screen);
        h.frames(3);
        release.set_value();
        h.pool->waitIdle();
        h.pump(); // the question answered, a proof asked again waited for
        const bool shown = then == Then::Waits || then == Then::BackKeyCancelled;
        EXPECT_EQ(h.count(LogicGame::SCREEN_HINT), shown ? 1 : 0);
        EXPECT_EQ(h.screen->getBoardView().marks().hint().size(), shown ? 2u : 0u);
        EXPECT_FALSE(g_logic->isSearching());
        if (then != Then::Leaves) {
            EXPECT_FALSE(g_logic->isBusy());
        }
        LocalizedStrings::reset();
    }
}

TEST(GUIRoom, ABossChosenFromTheEndOfGameDialogIsSetUpOnceAndAtOnce) {
    FlowHarness h;
    h.configure = [](FakeEngine& e) { e.resignAtSearch = 1; };
    g_userInfo->bossIndex = 0;
    h.join(0);
    const auto move = g_logic->legalMoves().front();
    h.touchCell(move->from()->getCellId());
    h.pump();
    h.touchCell(move->to()->getCellId());
    // The end-of-game dialog is up: the player chooses another boss, who has a saved game.
    for (int i = 0; i < 3000 && h.count(LogicGame::SCREEN_RESULT) == 0; ++i) {
        if (g_logic->isSearching()) h.pool->waitIdle();
        h.frames(1);
    }
    ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
    const std::string saved = "4k4/9/9/9/9/9/9/9/3R5/3K5 r";
    g_userInfo->saveFen(3, saved);
    g_userInfo->bossIndex = 3;
    h.act(LogicGame::JOIN_ROOM);
    h.frames(30); // well within the end-of-game dialog's 3 s
    EXPECT_EQ(h.screen->getPlayer(1)->getLevel(), 3);
    EXPECT_EQ(h.record.gamesEnded, 0);            // ended without the screen's end of a game
    EXPECT_EQ(g_userInfo->bossResults[0].win, 1); // the win counts for the boss beaten
    EXPECT_EQ(g_userInfo->bossLevel, 0);
    h.pump();
    h.frames(4 * 60); // past the end-of-game dialog's 3 s: nothing more is set up
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME) + h.count(LogicGame::SCREEN_INIT_GAME_FEN),
              2); // the first and one
    EXPECT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    EXPECT_EQ(g_logic->writeFEN(), saved); // its saved game, offered and taken
    EXPECT_EQ(g_userInfo->bossResults[0].win, 1);
    EXPECT_EQ(g_userInfo->totalMatch, 1);
    expectBoardShown(h);
}

// The text of the toast on screen, "" without one.
std::string toastText() {
    const platform::Node* toast =
        platform::Director::instance().getRunningScene()->getChildByTag(Toast::kTag);
    if (!toast) return "";
    std::function<std::string(const platform::Node&)> find = [&](const platform::Node& node) -> std::string {
        if (const auto* text = dynamic_cast<const platform::Text*>(&node)) return text->getString();
        if (const auto* label = dynamic_cast<const platform::Label*>(&node)) return label->getString();
        for (const auto& child : node.getChildren())
            if (auto found = find(*child); !found.empty()) return found;
        return "";
    };
    return find(*toast);
}

TEST(GUIRoom, ARefusedMoveSaysWhy) {
    struct Case {
        const char* fen;
        int from, to;
        const char* key;
    };
    const Case cases[] = {
        {"3k5/9/9/9/9/9/9/9/9/R3K4 r", 0, 40, "MOVE_CANNOT_REACH"},     // a rook does not jump
        {"3k5/4r4/9/9/9/9/4R4/9/9/4K4 r", 31, 30, "MOVE_LEAVES_CHECK"}, // the pinned rook
        {"4k4/9/9/9/9/9/P8/9/9/3K5 r", 3, 4, "MOVE_GENERALS_FACE"},     // the king onto the file
        {"4k4/9/9/9/9/4R4/9/9/9/4K4 r", 40, 39, "MOVE_GENERALS_FACE"},  // the rook between them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        LocalizedStrings::reset();
        LocalizedStrings::loadText(std::string("\"FEN1\" = \"") + c.fen + "\";\n");
        FlowHarness h;
        g_userInfo->levelGame = 1;
        h.join(1);
        ASSERT_TRUE(h.humanToMove());
        h.touchCell(c.from);
        h.pump();
        h.frames(90); // the turn's toast has gone
        h.touchCell(c.to);
        h.frames(3);
        EXPECT_EQ(h.count(LogicGame::SCREEN_WRONG_MOVE), 1);
        EXPECT_EQ(toastText(), LocalizedStrings::getLocalization(c.key));
        EXPECT_EQ(g_logic->getGameRule()->getHistory()->size(), 0u);
        // The message stands over the river, no point's centre (a piece's character) under it.
        const platform::Node* toast =
            platform::Director::instance().getRunningScene()->getChildByTag(Toast::kTag);
        ASSERT_NE(toast, nullptr);
        const platform::Rect box = toast->getBoundingBox();
        const BoardView& board = h.screen->getBoardView();
        for (int cell = 0; cell < 90; ++cell)
            EXPECT_FALSE(box.containsPoint(board.worldPointOf(cell))) << "the message over point " << cell;
    }
    LocalizedStrings::reset();
}

TEST(GUIRoom, TheStartControlTakesNothingBeforeTheGameIsSetUp) {
    FlowHarness h;
    g_userInfo->saveFen(0, "4k4/9/9/9/9/9/9/9/3R5/3K5 r");
    g_userInfo->bossIndex = 0;
    h.startFirst = false;
    // Joined as the lobby does, without the pump's answers: the continue question comes
    // half a second after the screen is entered.
    h.pump();
    g_logic->setGameType(0);
    h.act(LogicGame::JOIN_ROOM);
    h.frames(2);
    h.screen = dynamic_cast<RecordingRoom*>(g_layerMgr->showRoom());
    h.frames(40); // the screen's fade
    h.act(LogicGame::SCREEN_ENTERED);
    h.frames(2);
    ASSERT_TRUE(h.questions.empty());
    h.pressStart();
    h.frames(5);
    EXPECT_EQ(h.count(LogicGame::SCREEN_START), 0);
    EXPECT_EQ(g_logic->gameState(), 0);
    // Once the answer has set the game up, the start control starts it.
    h.pump();
    ASSERT_EQ(h.count(LogicGame::SCREEN_INIT_GAME_FEN), 1);
    h.pressStart();
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_START), 1);
    EXPECT_EQ(g_logic->gameState(), 1);
}

TEST(GUIRoom, ButtonsThatDoNotAnswerLookDisabled) {
    loadPositions();
    FlowHarness h;
    h.nextGame = false;
    g_userInfo->levelGame = 1;
    h.join(1);
    ASSERT_TRUE(enabled(h.screen->getButtonHint()));
    h.touchCell(8);
    h.pump();
    h.touchCell(89); // mate: the check effect, then the win effect
    h.frames(3);
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    EXPECT_FALSE(enabled(h.screen->getButtonHint()));
    EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
    for (int i = 0; i < 600 && h.count(LogicGame::SCREEN_WIN) == 0; ++i)
        h.frames(1);
    ASSERT_EQ(h.count(LogicGame::SCREEN_WIN), 1);
    h.frames(10); // the win effect plays
    EXPECT_FALSE(enabled(h.screen->getButtonUndo()));
    EXPECT_FALSE(enabled(h.screen->getButtonHint()));
    EXPECT_FALSE(enabled(h.screen->getButtonRestart()));
    EXPECT_TRUE(enabled(h.screen->getButtonBack()));
    LocalizedStrings::reset();

    // During the computer's turn Back answers (it stops the search and asks).
    FlowHarness c;
    g_userInfo->firstMove = 1;
    c.waitForSearches = false;
    c.configure = [](FakeEngine& e) { e.waitForFlag = true; };
    c.join(0);
    ASSERT_TRUE(g_logic->isSearching());
    EXPECT_TRUE(enabled(c.screen->getButtonBack()));
    EXPECT_FALSE(enabled(c.screen->getButtonHint()));
    c.engine()->flag->store(true);
}

TEST(GUIRoom, WithoutAnAdToShowTheFirstTakeBackAndHintAskNothing) {
    for (int button : {3, 5}) {
        SCOPED_TRACE(button);
        FlowHarness h;
        g_userInfo->hintOfferShown = 0;
        h.join(0);
        ASSERT_FALSE(AdMobHandler::canShowFullScreen());
        ASSERT_TRUE(h.humanPlays());
        h.pressButton(button);
        h.pump();
        EXPECT_TRUE(h.questions.empty());
        EXPECT_EQ(h.count(LogicGame::SCREEN_UNDO), button == 3 ? 1 : 0);
        EXPECT_EQ(g_userInfo->hintsLeft, button == 5 ? 2 : 3);
        EXPECT_EQ(g_userInfo->hintOfferShown, 0); // asked when an ad can be shown
    }
}

TEST(GUIRoom, TheStartPlateHidesNoPieceOfASetPosition) {
    // Pawns on both banks of the river and the red king in the middle of its palace: the
    // plate's place in the layout would cover them.
    LocalizedStrings::reset();
    LocalizedStrings::loadText("\"FEN1\" = \"4k4/9/9/9/4p4/4P4/9/9/9/4K4 r\";\n");
    FlowHarness h;
    h.startFirst = false;
    g_userInfo->levelGame = 1;
    h.join(1);
    auto* plate = h.screen->getControl("imgStart");
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->isVisible());
    const auto& size = plate->getContentSize();
    const float radius = BoardGeometry::ofScreen().cellSize().x * 0.5f;
    for (int cell = 0; cell < 90; ++cell) {
        if (g_logic->getCell(cell)->isEmpty()) continue;
        const auto point =
            plate->getParent()->convertToNodeSpace(h.screen->getBoardView().worldPointOf(cell));
        const bool under = std::abs(point.x - plate->getPositionX()) < size.width / 2 + radius &&
                           std::abs(point.y - plate->getPositionY()) < size.height / 2 + radius;
        EXPECT_FALSE(under) << "piece on " << cell;
    }
    // It still starts the game.
    h.pressStart();
    h.pump();
    EXPECT_EQ(g_logic->gameState(), 1);
    LocalizedStrings::reset();
}

// A set position lost (on its clock) offers its solution; accepted, the line is played.
TEST(GUIRoom, ALostSetPositionOffersItsSolution) {
    FlowHarness h;
    h.nextGame = false;
    LocalizedStrings::reset();
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/FEN");
    g_userInfo->languageGame = 1;
    g_userInfo->levelGame = 12;
    h.join(1);
    h.screen->getPlayer(0)->resetTurnTime(598);
    h.frames(130);
    ASSERT_EQ(h.count(LogicGame::SCREEN_LOSE), 1);
    h.pump();
    ASSERT_FALSE(h.questions.empty());
    EXPECT_EQ(h.questions.back(), "Not solved this time.\nWould you like to watch the solution?");
    h.frames(30);
    EXPECT_TRUE(h.screen->solution().playing()); // the harness answered yes
    EXPECT_EQ(SetPositionProgress(*h.reloadUser().user).state(12), SetPositionProgress::State::Unsolved);
    h.frames(60 * 20);
    EXPECT_FALSE(h.screen->solution().playing());
    EXPECT_EQ(h.screen->solution().shown(), 3);
    LocalizedStrings::reset();
}

// The open game menu covers no piece: its choices stay clear of a piece's disc on every
// point of the board (the board turned or not), and of the room's buttons beside them.
TEST(GUIRoom, TheOpenGameMenuCoversNoPointOfTheBoard) {
    FlowHarness h;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pump();
    h.pressButton(RoomGameMenu::kMenuTag);
    RoomGameMenu& menu = h.screen->getGameMenu();
    ASSERT_TRUE(menu.isOpen());
    const auto worldBox = [](const platform::Node* node) {
        const platform::Rect box = node->getBoundingBox();
        const platform::Node* parent = node->getParent();
        const platform::Vec2 low = parent->convertToWorldSpace(box.origin);
        const platform::Vec2 high = parent->convertToWorldSpace({box.maxX(), box.maxY()});
        return platform::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    for (bool turned : {false, true}) {
        if (turned) {
            ASSERT_TRUE(h.screen->turnBoard());
        }
        h.pump();
        const BoardView& board = h.screen->getBoardView();
        ASSERT_EQ(board.geometry().flipped(), turned);
        // A piece's disc reaches half-way to the next point.
        const float radius = std::abs(board.worldPointOf(1).x - board.worldPointOf(0).x) * 0.5f;
        for (platform::Button* choice : {menu.resignButton(), menu.drawButton()}) {
            ASSERT_NE(choice, nullptr);
            EXPECT_TRUE(choice->isVisible());
            const platform::Rect box = worldBox(choice);
            for (int cell = 0; cell < 90; ++cell) {
                const platform::Vec2 at = board.worldPointOf(cell);
                EXPECT_FALSE(box.intersects({at.x - radius, at.y - radius, 2 * radius, 2 * radius}))
                    << choice->getName() << " over point " << cell << (turned ? " (turned)" : "");
            }
            for (const platform::Node* other :
                 {static_cast<const platform::Node*>(menu.button()),
                  static_cast<const platform::Node*>(h.screen->getMoveList().button())})
                EXPECT_FALSE(box.intersects(worldBox(other)))
                    << choice->getName() << " over " << other->getName();
        }
    }
    // Still reachable: a touch on a choice's middle is taken by it (the draw offer closes
    // the menu and is answered).
    const platform::Rect draw = worldBox(menu.drawButton());
    h.touch(draw.midX(), draw.midY());
    EXPECT_FALSE(menu.isOpen());
}

// The game menu's resign: it is asked first; Cancel plays on, OK ends the game as a loss
// by resignation, said so on the end-of-game dialog and counted in the statistics.
TEST(GUIRoom, ResignAsksAndOKEndsTheGameAsALossCounted) {
    FlowHarness h;
    g_layerMgr->registerLayer(LayerMgr::kEndGame, GUIEndGame::create);
    g_userInfo->bossIndex = 1;
    h.join(0);
    ASSERT_TRUE(h.humanPlays());
    h.pump();
    ASSERT_TRUE(h.humanToMove());
    const int64_t lostBefore = g_userInfo->bossResults[1].lose;
    h.answer = [](const std::string&) { return 0; };
    h.pressButton(RoomGameMenu::kMenuTag);
    ASSERT_TRUE(h.screen->getGameMenu().isOpen());
    h.pressButton(RoomGameMenu::kResignTag);
    EXPECT_FALSE(h.screen->getGameMenu().isOpen());
    h.pump();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions.back(), LocalizedStrings::getLocalization("ASK_RESIGN"));
    EXPECT_TRUE(h.humanToMove());
    EXPECT_EQ(g_logic->gameState(), 1);
    EXPECT_TRUE(h.humanPlays()); // the game goes on

    h.pump();
    h.answer = [](const std::string&) { return 1; };
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(RoomGameMenu::kResignTag);
    h.pump();
    ASSERT_EQ(h.questions.size(), 2u);
    EXPECT_EQ(h.count(LogicGame::SCREEN_LOSE), 1);
    EXPECT_EQ(g_logic->getResult(), 1);
    EXPECT_EQ(g_logic->getVerdict(), GameResult::win(1, GameResult::Reason::Resignation));
    ASSERT_EQ(h.count(LogicGame::SCREEN_RESULT), 1);
    GUIEndGame* dialog = nullptr;
    for (const auto& child : h.screen->getChildren())
        if (auto* d = dynamic_cast<GUIEndGame*>(child.get())) dialog = d;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getEndingLabel(), nullptr);
    EXPECT_EQ(dialog->getEndingLabel()->getString(), LocalizedStrings::getLocalization("END_RESIGNED_LOST"));
    h.pump();
    EXPECT_EQ(g_userInfo->bossResults[1].lose, lostBefore + 1);
}

// A draw offer: refused at the start of a game (too early), the game going on; taken
// after thirty plies on a level position (a rook each), which ends the game drawn by
// agreement. Either way a toast says so.
TEST(GUIRoom, ADrawOfferIsRefusedEarlyAndTakenLaterOnALevelPosition) {
    FlowHarness h;
    g_userInfo->bossIndex = 1;
    g_userInfo->saveFen(1, "r4k3/9/9/9/9/9/9/9/9/3K4R r");
    h.join(0);
    ASSERT_TRUE(h.humanToMove());
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(RoomGameMenu::kDrawTag);
    EXPECT_EQ(toastText(), LocalizedStrings::getLocalization("DRAW_REFUSED"));
    EXPECT_EQ(g_logic->gameState(), 1);
    EXPECT_TRUE(h.humanToMove());

    // Fifteen moves each, each rook going round its own loop (of five squares and of
    // four): no capture, no check, and no position a third time before forty plies.
    const int redRook[] = {8, 35, 34, 16, 7}; // i0 i3 h3 h1 h0
    const char* const blackRook[] = {"a9a8", "a8b8", "b8b9", "b9a9"};
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(h.humanToMove()) << i << ": " << g_logic->getVerdict().text();
        h.engine()->answerOverride = std::make_shared<std::string>(blackRook[i % 4]);
        h.touchCell(redRook[i % 5]);
        h.pump();
        h.touchCell(redRook[(i + 1) % 5]);
        h.pump();
    }
    ASSERT_TRUE(h.humanToMove());
    ASSERT_EQ(g_logic->getGameRule()->getHistory()->size(), 30u);
    h.pressButton(RoomGameMenu::kMenuTag);
    h.pressButton(RoomGameMenu::kDrawTag);
    EXPECT_EQ(toastText(), LocalizedStrings::getLocalization("DRAW_ACCEPTED"));
    h.pump();
    EXPECT_EQ(h.count(LogicGame::SCREEN_DRAW), 1);
    EXPECT_EQ(g_logic->getVerdict(), GameResult::draw(GameResult::Reason::Agreement));
}

// A hint that finds nothing says so in the words of its mode: a normal game's search with
// no move to give, a set position with no forced win left.
TEST(GUIRoom, AHintThatFindsNothingSaysSoInTheWordsOfItsMode) {
    const struct {
        int gameType;
        const char* said;
    } cases[] = {{0, "No hint found this time. Try again after your next move."},
                 {1, "No forced win is left from here. Take back a move and try again."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        FlowHarness h;
        h.nextGame = false;
        LocalizedStrings::reset();
        LocalizedStrings::loadFile("res/Localized_en");
        // Set position 1 here: the two kings alone, no win for anyone.
        LocalizedStrings::loadText("\"FEN1\" = \"4k4/9/9/9/9/9/9/9/9/3K5 r\";\n");
        g_userInfo->languageGame = 1;
        g_userInfo->levelGame = 1;
        // The hint's engine (the one made after the game's own) answers no move.
        h.configure = [&h](FakeEngine& e) {
            if (!h.engines.empty()) e.answerOverride = std::make_shared<std::string>("");
        };
        h.join(c.gameType);
        ASSERT_TRUE(h.humanToMove());
        h.pressButton(5);
        h.pump();
        EXPECT_EQ(h.count(LogicGame::SCREEN_HINT), 1);
        EXPECT_TRUE(h.screen->getBoardView().marks().hint().empty());
        platform::Node* toast = platform::Director::instance().getRunningScene()->getChildByTag(Toast::kTag);
        ASSERT_NE(toast, nullptr);
        std::string said;
        for (const auto& child : toast->getChildren())
            if (auto* text = dynamic_cast<platform::Label*>(child.get())) said = text->getString();
        EXPECT_EQ(said, c.said);
        EXPECT_TRUE(h.humanToMove()) << "the player plays on";
        LocalizedStrings::reset();
    }
}
