// The result dialog: the final position on its small board, the check marker, the
// result still in both languages, the rate button's state, and its three buttons.
#include "tests/Game/GUI/GuiFixture.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "Classes/Game/GUI/Board/BoardGeometry.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/GUI/GUIBossLevel.h"
#include "Classes/Game/GUI/GUIEndGame.h"
#include "Classes/Game/GUI/GUIVoteGame.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Platform/Armature/ArmatureAnimation.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <map>
#include <string>

namespace {

// A ladder mate by black (rook i8-i0) and one by red (rook i1-i9), and a quiet opening move.
const char* kBlackMates = "4k4/8r/9/9/9/9/9/9/r8/3K5 b";
// FEN lists the top row first, while cells count from the bottom left as row * 9 + column. The
// rook in the second row from the bottom is on 1 * 9 + 8 = 17, and its target in the top row is 9
// * 9 + 8 = 89.
const char* kRedMates = "3k5/R8/9/9/9/9/9/9/8R/4K4 r";

class EndGameTest : public GuiFixture {
protected:
    // Plays the last move of a game from a FEN and ends it (the controller's result).
    void finish(const std::string& fen, int from, int to, bool draw) {
        const int side = g_logic->readFEN(fen);
        ASSERT_GE(side, 0) << fen;
        if (side != g_logic->playerTurn()) g_logic->nextTurn();
        auto rule = g_logic->getGameRule();
        auto move = rule->genPush(rule->getCell(from), rule->getCell(to));
        ASSERT_TRUE(move && move->from()) << from << "-" << to;
        g_logic->moveChess(move);
        g_logic->nextTurn();
        if (draw)
            g_logic->processGameDraw();
        else
            g_logic->processGameOver();
    }
    GUIEndGame* open() {
        g_layerMgr->showEndGame();
        return dialog<GUIEndGame>(LayerMgr::kEndGame);
    }
    // Piece index -> cell of the pieces on the small board, from their positions.
    static std::map<int, int> pieces(const GUIEndGame& d) {
        std::map<int, int> found;
        const platform::Vec2 cell = BoardGeometry::ofScreen().cellSize();
        for (const auto& child : d.getBoard()->getChildren()) {
            const auto* piece = dynamic_cast<const Chess*>(child.get());
            if (!piece) continue;
            const int col = static_cast<int>(std::lround((piece->getPositionX() - 53.0f) / cell.x));
            const int row = static_cast<int>(std::lround((piece->getPositionY() - 51.0f) / cell.y));
            EXPECT_EQ(piece->getLocalZOrder(), piece->getIndex());
            found[piece->getIndex()] = row * 9 + col;
        }
        return found;
    }
    static const platform::ArmatureAnimation* still(const GUIEndGame& d) {
        const BaseAnimation* effect = d.getResultEffect();
        return effect && effect->getDisplay() ? &effect->getDisplay()->getAnimation() : nullptr;
    }
};

TEST_F(EndGameTest, AGameLostByMateShowsTheBoardTheMarkerAndTheLoseStill) {
    finish(kBlackMates, 80, 8, false);
    ASSERT_EQ(g_logic->getResult(), GUIEndGame::kLost);
    GUIEndGame* d = open();
    ASSERT_NE(d, nullptr);
    // Red king on d0, black king on e9, black rooks on i0 (read first, moved) and a1.
    const std::map<int, int> expected{{0, 3}, {16, 85}, {17, 8}, {18, 9}};
    EXPECT_EQ(pieces(*d), expected);
    EXPECT_FLOAT_EQ(d->getBoard()->getScale(), GUIEndGame::kBoardScale);
    ASSERT_NE(d->getCheckMarker(), nullptr);
    const platform::Vec2 king = BoardGeometry::ofScreen().pointOf(3);
    EXPECT_FLOAT_EQ(d->getCheckMarker()->getPositionX(), king.x);
    EXPECT_FLOAT_EQ(d->getCheckMarker()->getPositionY(), king.y);
    EXPECT_EQ(d->getCheckMarker()->getLocalZOrder(), BoardMarks::kMarkZ);
    const platform::ArmatureAnimation* a = still(*d);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->currentAnimation(), "thua_e");
    EXPECT_DOUBLE_EQ(a->currentFrame(), GUIEndGame::kStillFrame);
    run(1.0f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_DOUBLE_EQ(a->currentFrame(), GUIEndGame::kStillFrame);
}

TEST_F(EndGameTest, ResultStillOfEachResultAndLanguage) {
    const struct {
        const char* fen;
        int from, to;
        bool draw;
        int language;
        const char* effect;
        const char* animation;
        float scale;
        bool marker;
    } cases[] = {
        {kBlackMates, 80, 8, false, 0, "efxLose", "thua", 0.6f, true},
        {kRedMates, 17, 89, false, 0, "efxWin", "Thang", 0.6f, true},
        {kRedMates, 17, 89, false, 1, "efxWin", "Thang_e", 0.6f, true},
        // A draw shows the marker only when the last move gave check.
        {LogicGame::kStartFEN, 25, 22, true, 1, "efxDraw", "hoa_e", 0.75f, false},
        {kRedMates, 17, 89, true, 0, "efxDraw", "hoa", 0.75f, true},
    };
    for (const auto& c : cases) {
        g_logic = LogicGame::create();
        g_userInfo->languageGame = c.language;
        finish(c.fen, c.from, c.to, c.draw);
        GUIEndGame* d = open();
        ASSERT_NE(d, nullptr);
        const platform::ArmatureAnimation* a = still(*d);
        ASSERT_NE(a, nullptr) << c.effect;
        EXPECT_EQ(d->getResultEffect()->getDisplay()->getArmatureName(),
                  g_animationMgr->getArmatureName(c.effect));
        EXPECT_EQ(a->currentAnimation(), c.animation);
        EXPECT_FLOAT_EQ(d->getResultEffect()->getScale(), c.scale) << c.animation;
        EXPECT_EQ(d->getCheckMarker() != nullptr, c.marker) << c.animation;
        if (c.marker) {
            const platform::Vec2 king =
                BoardGeometry::ofScreen().pointOf(g_logic->getGameRule()->getPosKing(g_logic->playerTurn()));
            EXPECT_FLOAT_EQ(d->getCheckMarker()->getPositionX(), king.x);
        }
        d->removeFromParent();
    }
}

TEST_F(EndGameTest, RateButtonOnlyUntilThePlayerHasRated) {
    finish(LogicGame::kStartFEN, 25, 22, true);
    const struct {
        int rateApp;
        bool enabled;
    } cases[] = {{0, true}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        g_userInfo->rateApp = c.rateApp;
        GUIEndGame* d = open();
        ASSERT_NE(d, nullptr);
        platform::Button* rate = d->getButton(GUIEndGame::kRate);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->isEnabled(), c.enabled) << c.rateApp;
        EXPECT_FLOAT_EQ(rate->getScale(), 0.63f);
        EXPECT_EQ(rate->getTitleText(), "Rate");
        EXPECT_EQ(d->getButton(GUIEndGame::kContinue)->getTitleText(), "Go on");
        platform::Button* boss = d->getButton(GUIEndGame::kSelectBoss);
        EXPECT_EQ(boss->getTitleText(), "Choose another opponent");
        // The long title is shrunk inside its button, clear of the rim (28 points each
        // side), and the other wide buttons' titles with it: the row shows at one size.
        const platform::Node* title = boss->getTitleRenderer();
        EXPECT_LT(title->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(title->getContentSize().width * title->getScale(),
                        boss->getContentSize().width - 56.0f);
        for (int tag : {GUIEndGame::kContinue, GUIEndGame::kReview})
            EXPECT_FLOAT_EQ(d->getButton(tag)->getTitleRenderer()->getScale(), title->getScale()) << tag;
        // Paper titles outlined in the colour of the button's face.
        for (int tag : {GUIEndGame::kContinue, GUIEndGame::kRate})
            EXPECT_EQ(d->getButton(tag)->getTitleRenderer()->getOutlineColor(), ButtonTitle::kOnLacquer)
                << tag;
        for (int tag : {GUIEndGame::kSelectBoss, GUIEndGame::kReview})
            EXPECT_EQ(d->getButton(tag)->getTitleRenderer()->getOutlineColor(), ButtonTitle::kOnWalnut)
                << tag;
        d->removeFromParent();
    }
}

TEST_F(EndGameTest, RatingIsRememberedAndDisablesTheButtonNextTime) {
    finish(kBlackMates, 80, 8, false);
    GUIEndGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton(GUIEndGame::kRate));
    // Exactly one address is opened for the tap.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("com.brivex.cotuong"), std::string::npos);
    // Set by the tap, before the dialog has finished leaving.
    EXPECT_EQ(g_userInfo->rateApp, 1);
    run(0.3f);
    EXPECT_EQ(dialog<GUIEndGame>(LayerMgr::kEndGame), nullptr);
    // Stored: a record read again has it.
    UserInfo again(store());
    // A second record over the same store can only get the value from what was written, so this
    // fails if the rating was kept in memory alone.
    again.setLocalData();
    EXPECT_EQ(again.rateApp, 1);
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->getButton(GUIEndGame::kRate)->isEnabled());
}

TEST_F(EndGameTest, RatingInTheRatingDialogDisablesTheResultDialogsButton) {
    finish(kBlackMates, 80, 8, false);
    g_layerMgr->showVote();
    run(0.3f);
    ASSERT_NE(dialog<GUIVoteGame>(LayerMgr::kVote), nullptr);
    tap(dialog<GUIVoteGame>(LayerMgr::kVote)->getButton("btnRate"));
    run(0.3f);
    // Opened only after the rating: the button's state is read when the dialog is built, from the
    // record that both dialogs share.
    GUIEndGame* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->getButton(GUIEndGame::kRate)->isEnabled());
}

TEST_F(EndGameTest, SelectBossOpensTheBossDialogAboveBeforeLeaving) {
    finish(kBlackMates, 80, 8, false);
    GUIEndGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton(GUIEndGame::kSelectBoss));
    GUIBossLevel* boss = dialog<GUIBossLevel>(LayerMgr::kBossLevel);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(dialog<GUIEndGame>(LayerMgr::kEndGame), nullptr) << "still disappearing";
    const auto& kids = screen_->getChildren();
    // The position among the screen's children, or -1 for a node that is not one of them. A later
    // child is drawn over an earlier one of the same order.
    const auto at = [&](const platform::Node* n) {
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == n) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(at(boss), at(d)) << "the boss dialog is on top";
    // A second tap while the result dialog leaves opens no second boss dialog.
    d->onButtonRelease(d->getButton(GUIEndGame::kSelectBoss), GUIEndGame::kSelectBoss);
    run(0.3f);
    EXPECT_EQ(dialog<GUIEndGame>(LayerMgr::kEndGame), nullptr);
    // Counted by type over all children, because a lookup by tag returns one dialog and would hide
    // a second.
    int bossDialogs = 0;
    for (const auto& child : screen_->getChildren())
        if (dynamic_cast<GUIBossLevel*>(child.get())) ++bossDialogs;
    EXPECT_EQ(bossDialogs, 1);
}

TEST_F(EndGameTest, ContinueOnlyCloses) {
    finish(kBlackMates, 80, 8, false);
    GUIEndGame* d = open();
    ASSERT_NE(d, nullptr);
    run(0.3f);
    tap(d->getButton(GUIEndGame::kContinue));
    run(0.3f);
    EXPECT_EQ(dialog<GUIEndGame>(LayerMgr::kEndGame), nullptr);
    EXPECT_EQ(dialog<GUIBossLevel>(LayerMgr::kBossLevel), nullptr);
    // Closing must not count as a rating: the flag stays 0 and no address is opened.
    EXPECT_EQ(g_userInfo->rateApp, 0);
    EXPECT_TRUE(opened.empty());
}

} // namespace

// The controller ends a game by the repetition rule once the move that makes the third
// occurrence has been shown, and the dialog says why, in both languages; a game ended
// by mate says so too, one ended by a clock says nothing.
TEST_F(EndGameTest, TheDialogSaysWhyTheRulesEndedTheGame) {
    // Red (the player) checks with the rook on rows 9 and 8 while black's king steps
    // between d9 and d8: black's step back to d9 makes the third occurrence.
    const std::vector<std::string> cycle = {"i8i9", "d9d8", "i9i8", "d8d9"};
    struct Case {
        const char* name;
        std::string fen;
        std::vector<std::string> moves;
        int result;
        const char* key;
    };
    std::vector<std::string> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    const Case cases[] = {
        {"perpetual check by the player", "3k5/8R/9/9/9/9/9/9/9/5K3 r", twice, GUIEndGame::kLost,
         "END_PERPETUAL_YOURS"},
        // The computer checks (from the left, on rows 0 and 1) and the player's king steps:
        // the player's step back makes the third occurrence and wins.
        {"perpetual check by the computer",
         "5k3/9/9/9/9/9/9/9/r8/3K5 b",
         {"a1a0", "d0d1", "a0a1", "d1d0", "a1a0", "d0d1", "a0a1", "d1d0"},
         GUIEndGame::kWon,
         "END_PERPETUAL_THEIRS"},
        {"repetition",
         "3k5/9/9/9/9/9/9/9/9/R3K4 r",
         {"e0e1", "d9d8", "e1e0", "d8d9", "e0e1", "d9d8", "e1e0", "d8d9"},
         0,
         "END_REPETITION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_logic = LogicGame::create();
        g_logic->resetGame();
        g_logic->processStartGame();
        const int side = g_logic->readFEN(c.fen);
        ASSERT_GE(side, 0);
        if (side != g_logic->playerTurn()) g_logic->nextTurn();
        auto rule = g_logic->getGameRule();
        for (const std::string& text : c.moves) {
            int from = -1;
            int to = -1;
            ASSERT_TRUE(Notation::parseMoveText(text, from, to));
            auto move = rule->genPush(rule->getCell(from), rule->getCell(to));
            ASSERT_TRUE(move && move->from()) << text;
            g_logic->moveChess(move);
            g_logic->nextTurn();
        }
        g_logic->nextTurn(); // moveShown comes before the turn passes
        sent.clear();
        g_logic->moveShown();
        run(0.1f);
        // The game action the controller sent itself, delivered as the game would.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().action, c.result == 0 ? LogicGame::GAME_DRAW : LogicGame::GAME_OVER);
        g_logic->update(sent.back().action, sent.back().data);
        EXPECT_EQ(g_logic->gameState(), 2);
        EXPECT_EQ(g_logic->getResult(), c.result);
        for (int language : {0, 1}) {
            g_userInfo->languageGame = language;
            GUIEndGame* d = open();
            ASSERT_NE(d, nullptr);
            ASSERT_NE(d->getEndingLabel(), nullptr);
            EXPECT_EQ(d->getEndingLabel()->getString(), LocalizedStrings::getLocalization(c.key));
            EXPECT_FALSE(d->getEndingLabel()->getString().empty());
            d->removeFromParent();
        }
    }
    // Mate: the reason is checkmate; a game over with moves left and no reason given has none.
    g_logic = LogicGame::create();
    finish(kRedMates, 17, 89, false);
    EXPECT_STREQ(GUIEndGame::endingKey(g_logic->getVerdict(), g_logic->getResult()), "END_CHECKMATE");
    g_logic = LogicGame::create();
    g_logic->resetGame();
    g_logic->processStartGame();
    g_logic->processGameOver();
    EXPECT_EQ(GUIEndGame::endingKey(g_logic->getVerdict(), g_logic->getResult()), nullptr);
    EXPECT_EQ(open()->getEndingLabel(), nullptr);
}

// Of two players, the still names the winning side and the line names the side that lost on
// the clock, resigned or gave perpetual check; the other reasons read as in any game. The
// animations are in the shipped win effect.
TEST_F(EndGameTest, TwoPlayersSeeTheWinningSideAndWhoLost) {
    const struct {
        int result;
        int language;
        const char* animation;
    } stills[] = {{GUIEndGame::kWon, 0, "DoThang"},
                  {GUIEndGame::kWon, 1, "DoThang_e"},
                  {GUIEndGame::kLost, 0, "DenThang"},
                  {GUIEndGame::kLost, 1, "DenThang_e"}};
    for (const auto& c : stills) {
        const GUIEndGame::ResultStill still = GUIEndGame::resultStill(c.result, c.language, true);
        EXPECT_STREQ(still.effect, "efxWin");
        EXPECT_STREQ(still.animation, c.animation);
        auto effect = g_animationMgr->buildArmatureNode(still.effect);
        ASSERT_NE(effect, nullptr);
        effect->gotoAndStopByFrame(still.animation, GUIEndGame::kStillFrame);
        ASSERT_NE(effect->getDisplay(), nullptr);
        EXPECT_EQ(effect->getDisplay()->getAnimation().currentAnimation(), c.animation);
    }
    EXPECT_STREQ(GUIEndGame::resultStill(0, 1, true).animation, "hoa_e");

    using R = GameResult::Reason;
    const struct {
        GameResult verdict;
        int result;
        const char* key;
    } endings[] = {
        {GameResult::win(0, R::Time), GUIEndGame::kWon, "END_TIME_BLACK"},
        {GameResult::win(1, R::Time), GUIEndGame::kLost, "END_TIME_RED"},
        {GameResult::win(0, R::Resignation), GUIEndGame::kWon, "END_RESIGNED_BLACK"},
        {GameResult::win(1, R::Resignation), GUIEndGame::kLost, "END_RESIGNED_RED"},
        {GameResult::win(0, R::PerpetualCheck), GUIEndGame::kWon, "END_PERPETUAL_BLACK"},
        {GameResult::win(1, R::PerpetualCheck), GUIEndGame::kLost, "END_PERPETUAL_RED"},
        {GameResult::win(1, R::Checkmate), GUIEndGame::kLost, "END_CHECKMATE"},
        {GameResult::draw(R::Agreement), 0, "END_DRAW_AGREED"},
        {GameResult::draw(R::Repetition), 0, "END_REPETITION"},
    };
    LocalizedStrings::reset();
    LocalizedStrings::loadFile("res/Localized_en");
    LocalizedStrings::loadFile("res/Localized_vi");
    for (const auto& c : endings) {
        EXPECT_STREQ(GUIEndGame::endingKey(c.verdict, c.result, true), c.key) << c.verdict.text();
        // Every key has its text in both languages.
        for (const char* language : {"EN_", "VI_"})
            EXPECT_NE(LocalizedStrings::get(std::string(language) + c.key), std::string(language) + c.key);
    }
    LocalizedStrings::reset();
}
