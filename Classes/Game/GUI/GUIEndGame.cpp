/*
 * Shows how a finished game ended: the final position on a small board, a still picture of the
 * result, a line giving the reason, and buttons for what comes next. initGUI reads the rules,
 * result and verdict from g_logic and builds the nodes. The reason line is created empty with its
 * key kept in endingKey_, so localization has to run after initGUI to put words in it. The
 * buttons, the fog and the back key close the dialog through leave, and leaving_ makes that happen
 * once.
 */
#include "Classes/Game/GUI/GUIEndGame.h"

#include "Classes/Game/GUI/GUIRoom.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/GUIReplay.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <vector>

namespace {

constexpr const char* kPackageId = "com.brivex.cotuong";
constexpr float kFogOpacity = 255.0f;
constexpr int kEffectZOrder = 100;
constexpr float kRateScale = 0.63f;
// Room left and right of a button's title: clear of the button's gold rim.
constexpr float kTitleMargin = 28.0f;
// The line of how the game ended, in ink on the paper between the result and the board.
constexpr const char* kEndingFont = "res/Font/Roboto-Regular.ttf";
constexpr float kEndingFontSize = 26.0f;
constexpr platform::Color4B kInk{60, 34, 20, 255};
constexpr float kEndingWidth = 640.0f;
constexpr float kEndingBelowTitle = 100.0f;

} // namespace

// With two players on one device neither result is a defeat for the viewer, so both use the win
// effect and the animation name tells the winner. Language 0 takes the plain names, other values
// those ending in "_e". A result that is neither kWon nor kLost counts as a draw.
GUIEndGame::ResultStill GUIEndGame::resultStill(int result, int language, bool twoPlayers) {
    const bool english = language != 0;
    if (twoPlayers && result == kWon) return {"efxWin", 0.6f, english ? "DoThang_e" : "DoThang"};
    if (twoPlayers && result == kLost) return {"efxWin", 0.6f, english ? "DenThang_e" : "DenThang"};
    if (result == kLost) return {"efxLose", 0.6f, english ? "thua_e" : "thua"};
    if (result == kWon) return {"efxWin", 0.6f, english ? "Thang_e" : "Thang"};
    return {"efxDraw", 0.75f, english ? "hoa_e" : "hoa"};
}

void GUIEndGame::initGUI() {
    panel_ = getControl("pBG");
    board_ = getImage("imgBoard");
    enableFog(true, kFogOpacity, {});
    if (board_ && g_logic && g_logic->getGameRule()) {
        // The small board is turned as the room's board is.
        const auto* room = g_layerMgr ? dynamic_cast<const GUIRoom*>(g_layerMgr->getMainLayer()) : nullptr;
        // The view is attached with its geometry before the pieces are laid out, since their
        // places depend on which way the board is turned. Without a room as the main layer the
        // board is not turned.
        boardView_.attach(board_, BoardGeometry::ofScreen(room && room->getBoardView().geometry().flipped()));
        boardView_.layOut(*g_logic->getGameRule());
        markCheck();
        board_->setScale(kBoardScale);
    }
    showResult();
    showEnding();
    ButtonTitle::outline(getButton(kContinue), ButtonTitle::kOnLacquer);
    ButtonTitle::outline(getButton(kSelectBoss), ButtonTitle::kOnWalnut);
    ButtonTitle::outline(getButton(kReview), ButtonTitle::kOnWalnut);
    if (auto* rate = getButton(kRate)) {
        rate->setScale(kRateScale);
        rate->setEnabled(g_userInfo && g_userInfo->avaiableRateApp());
        ButtonTitle::outline(rate, ButtonTitle::kOnLacquer);
    }
}

// Relies on initGUI having checked g_logic and its rules. Without a move, or when the last one did
// not mate, nothing is marked.
void GUIEndGame::markCheck() {
    const auto history = g_logic->getGameRule()->getHistory();
    if (!history || history->isEmpty() || !history->back()->isCheckMate()) return;
    // After a mating move the turn is with the mated side, so this is the king that fell.
    const int king = g_logic->getGameRule()->getPosKing(g_logic->playerTurn());
    boardView_.marks().showCheck(king);
}

platform::Node* GUIEndGame::getCheckMarker() const {
    // Null when no check is marked.
    const auto check = boardView_.marks().check();
    return check ? boardView_.marks().nodeOf(*check) : nullptr;
}

void GUIEndGame::showResult() {
    if (!panel_ || !g_animationMgr) return;
    const ResultStill still =
        resultStill(g_logic ? g_logic->getResult() : 0, g_userInfo ? g_userInfo->languageGame : 0,
                    g_logic && g_logic->twoPlayers());
    auto effect = g_animationMgr->buildArmatureNode(still.effect);
    if (!effect) return;
    // The layout's "pTitle" node gives the place; showEnding measures from the same node, so the
    // text keeps its distance from the picture.
    if (platform::Node* place = getControl("pTitle")) effect->setPosition(place->getPosition());
    effect->setScale(still.scale);
    // A plain pointer for later use; the panel holds the node once it is added.
    effect_ = effect.get();
    panel_->addChild(effect, kEffectZOrder);
    effect->gotoAndStopByFrame(still.animation, kStillFrame);
}

// Picks the localization key for the reason. In a game against a boss the wording follows the
// player: a win on time gives "END_TIME_WON". With two players the same result gives
// "END_TIME_BLACK", naming the side that lost.
const char* GUIEndGame::endingKey(const GameResult& verdict, int result, bool twoPlayers) {
    // Of two players, the side that lost: black when red won.
    const bool blackLost = result == kWon;
    switch (verdict.reason) {
    case GameResult::Reason::Checkmate:
        return "END_CHECKMATE";
    case GameResult::Reason::Stalemate:
        return "END_NO_MOVE";
    case GameResult::Reason::PerpetualCheck:
        if (twoPlayers) return blackLost ? "END_PERPETUAL_BLACK" : "END_PERPETUAL_RED";
        // The side giving perpetual check loses, so a win means the opponent was the one checking.
        return result == kWon ? "END_PERPETUAL_THEIRS" : "END_PERPETUAL_YOURS";
    case GameResult::Reason::Repetition:
        return "END_REPETITION";
    case GameResult::Reason::Material:
        return "END_DRAW_MATERIAL";
    case GameResult::Reason::MoveLimit:
        return "END_DRAW_MOVES";
    case GameResult::Reason::Time:
        if (twoPlayers) return blackLost ? "END_TIME_BLACK" : "END_TIME_RED";
        return result == kWon ? "END_TIME_WON" : "END_TIME_LOST";
    case GameResult::Reason::Resignation:
        if (twoPlayers) return blackLost ? "END_RESIGNED_BLACK" : "END_RESIGNED_RED";
        return result == kWon ? "END_RESIGNED_WON" : "END_RESIGNED_LOST";
    case GameResult::Reason::Agreement:
        return "END_DRAW_AGREED";
    case GameResult::Reason::None:
        break;
    }
    // No reason, no key: showEnding then adds no line.
    return nullptr;
}

void GUIEndGame::showEnding() {
    endingKey_ =
        g_logic ? endingKey(g_logic->getVerdict(), g_logic->getResult(), g_logic->twoPlayers()) : nullptr;
    if (!panel_ || !endingKey_) return;
    auto text = platform::Text::create("", kEndingFont, kEndingFontSize);
    if (!text) return;
    text->setTextColor(kInk);
    // A height of 0 leaves the text free to wrap at the width and grow downwards as far as a
    // translation needs.
    text->setTextAreaSize({kEndingWidth, 0.0f});
    text->setTextHorizontalAlignment(platform::TextHAlignment::Center);
    // The place used when the layout has no "pTitle".
    platform::Vec2 at{350.0f, 1010.0f};
    if (platform::Node* place = getControl("pTitle"))
        at = {place->getPositionX(), place->getPositionY() - kEndingBelowTitle};
    text->setPosition(at);
    ending_ = text.get();
    panel_->addChild(text, kEffectZOrder);
}

void GUIEndGame::localization() {
    if (ending_ && endingKey_) ending_->setString(LocalizedStrings::getLocalization(endingKey_));
    const struct {
        int tag;
        const char* key;
    } titles[] = {{kContinue, "BTN_CONTINUE"},
                  {kSelectBoss, "BTN_SELECT_BOSS"},
                  {kRate, "BTN_VOTE"},
                  {kReview, "REVIEW"}};
    // The wide buttons' titles show at one size, that of the longest; the rate button
    // (scaled down) is fitted alone.
    std::vector<platform::Node*> wide;
    // Taken from the last wide button found, so these are expected to be equally wide. A button
    // 400 wide leaves 400 - 56 = 344 for its title.
    float room = 0.0f;
    for (const auto& t : titles) {
        auto* button = getButton(t.tag);
        if (!button) continue;
        button->setTitleText(LocalizedStrings::getLocalization(t.key));
        if (t.tag == kRate) {
            ButtonTitle::fitTitle(button, kTitleMargin);
        } else {
            // Collected after the title is set, so the shared size is worked out from the
            // translated text.
            wide.push_back(button->getTitleRenderer());
            room = button->getContentSize().width - 2.0f * kTitleMargin;
        }
    }
    ButtonTitle::shrinkTogether(wide, room);
}

void GUIEndGame::afterShowGUI() {
    if (fog_) fog_->setCallback([this] { leave(); });
}

void GUIEndGame::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIEndGame::leave() {
    // Several controls lead here, and hideGUI must not run again while the dialog is disappearing.
    if (leaving_) return;
    leaving_ = true;
    hideGUI();
}

void GUIEndGame::onBackKeyPress() {
    leave();
}

void GUIEndGame::onButtonRelease(platform::Widget*, int tag) {
    // One answer per dialog: a second tap while it disappears would open a second boss
    // dialog or rate twice.
    if (leaving_) return;
    if (tag == kRate) {
        leave();
        PlatformUtils::rateApp(kPackageId);
        if (g_userInfo) {
            // Set as soon as the rating page is asked for, whatever the player does there, and
            // saved at once so it outlasts this session.
            g_userInfo->rateApp = 1;
            g_userInfo->saveUserData();
        }
    } else if (tag == kReview) {
        // The game just ended on the replay screen (the room is left for it).
        leave();
        if (g_logic) GUIReplay::open(g_logic->lastRecord());
    } else if (tag == kSelectBoss) {
        // The boss dialog is requested while this one is still open, and then this one closes.
        if (g_layerMgr) g_layerMgr->showBossLevel();
        leave();
    } else {
        // The continue button has no action besides closing.
        leave();
    }
}
