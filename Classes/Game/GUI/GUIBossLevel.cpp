/*
 * Lets the player pick a boss or a two-player game and passes the choice to the game logic.
 * playFrom puts a position in a static slot before the dialog is shown; initGUI moves it into the
 * dialog, and onButtonRelease gives it to g_logic with the chosen card. The order there matters:
 * the choice is written first, leave starts the closing, and JOIN_ROOM is posted last, so whoever
 * handles the message finds the game type, players, position and boss already set.
 */
#include "Classes/Game/GUI/GUIBossLevel.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <utility>
#include <vector>

namespace {

constexpr int kBossGame = 0;
constexpr float kFogOpacity = 150.0f;
constexpr float kPortraitScale = 0.7f;
// The red plate between the two generals of the two-player card, less its rim.
constexpr float kTwoPlayersTitleWidth = 220.0f;

// The position the next dialog shown plays from.
std::string& pendingPosition() {
    // Holds the position between the playFrom call and the initGUI of the dialog that call shows.
    static std::string fen;
    return fen;
}

bool isBossTag(int tag) {
    return tag >= 1 && tag <= GUIBossLevel::kBossCount;
}

} // namespace

void GUIBossLevel::playFrom(const std::string& fen) {
    // The slot is filled before the dialog is asked for, because initGUI empties it.
    pendingPosition() = fen;
    // A dialog not shown leaves the next one an ordinary choice.
    if (!g_layerMgr || !g_layerMgr->showBossLevel()) pendingPosition().clear();
}

platform::Node* GUIBossLevel::marker(int tag) const {
    platform::Button* button = getButton(tag);
    return button ? getControl("imgCurBoss", button) : nullptr;
}

void GUIBossLevel::initGUI() {
    QLOG("Quorlin::GUIBossLevel");
    // Taking the position also clears the slot, so a dialog opened later without playFrom starts
    // with an empty one.
    positionToPlay_ = std::exchange(pendingPosition(), std::string());
    // Taps on the dialog's body stop there: they reach neither the fog nor the screen.
    if (auto* body = getImage("imgBG")) body->setTouchEnabled(true);
    title_ = getLabel("lblTitle");
    if (title_) title_->setString(LocalizedStrings::getLocalization("TITLE_CHON_BOSS"));
    // Without user data the progress is -1, which equals no index, so no marker shows. A bossLevel
    // of 2 shows the marker of tag 3.
    const int32_t progress = g_userInfo ? g_userInfo->bossLevel : -1;
    std::vector<platform::Node*> names;
    float room = 0.0f;
    for (int tag = 1; tag <= kBossCount; ++tag) {
        const int index = tag - 1;
        platform::Button* button = getButton(tag);
        if (!button) continue;
        if (auto* frame = getImage("imgBGAvt", button)) frame->setScale(kPortraitScale);
        if (auto* current = getImage("imgCurBoss", button)) current->setVisible(index == progress);
        if (auto* level = getLabel("txtLevel", button)) {
            level->setString(LocalizedStrings::getLocalization("LEVEL_" + std::to_string(index)));
            names.push_back(level);
            // The last card with a label sets the room for the whole group, so the cards are
            // expected to be equally wide.
            room = button->getContentSize().width * kNameWidth;
        }
    }
    // The six names show at one size: the size at which the longest fits its band.
    ButtonTitle::shrinkTogether(names, room);
    if (platform::Button* two = getButton(kTwoPlayersTag))
        if (auto* title = getLabel("txtTwoPlayers", two)) {
            title->setString(LocalizedStrings::getLocalization("TWO_PLAYERS"));
            ButtonTitle::shrinkToWidth(title, kTwoPlayersTitleWidth);
        }
    enableFog(true, kFogOpacity, {});
}

void GUIBossLevel::afterShowGUI() {
    // Goes through leave rather than hideGUI, so a tap on the fog and one on a button cannot both
    // close the dialog.
    if (fog_) fog_->setCallback([this] { leave(); });
}

void GUIBossLevel::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIBossLevel::selectBoss(int tag) {
    for (int t = 1; t <= kBossCount; ++t)
        if (platform::Node* current = marker(t)) current->setVisible(t == tag);
}

void GUIBossLevel::leave() {
    if (leaving_) return;
    leaving_ = true;
    hideGUI();
}

void GUIBossLevel::onBackKeyPress() {
    leave();
}

void GUIBossLevel::onButtonRelease(platform::Widget*, int tag) {
    // A second tap while the dialog disappears would join a second room.
    if (busy_ || leaving_) return;
    busy_ = 1;
    QLOG("GUIBossLevel BTN TOUCH %d", tag);
    if (tag == kTwoPlayersTag) {
        if (g_logic) {
            g_logic->setGameType(kBossGame);
            g_logic->chooseTwoPlayers(true);
            g_logic->setPositionToPlay(positionToPlay_);
        }
        QLOG("Quorlin::two players");
        // The lock is released just before leave sets leaving_, which then holds back further
        // taps.
        busy_ = 0;
        leave();
        if (g_handlerMsg) g_handlerMsg->addMessage(LogicGame::JOIN_ROOM);
        return;
    }
    // Other tags, the close button's among them, close the dialog without changing the game or
    // posting a message.
    if (!isBossTag(tag)) {
        leave();
        return;
    }
    QLOG("Quorlin::button %d", tag);
    if (g_logic) {
        g_logic->setGameType(kBossGame);
        g_logic->chooseTwoPlayers(false);
        g_logic->setPositionToPlay(positionToPlay_);
    }
    QLOG("Quorlin::setGameType");
    selectBoss(tag);
    QLOG("Quorlin::selectBoss");
    // Tags count from 1 and bosses from 0: tag 4 stores boss 3.
    const int boss = tag - 1;
    if (g_userInfo) g_userInfo->bossIndex = boss;
    busy_ = 0;
    QLOG("Quorlin::action join room");
    leave();
    QLOG("Quorlin::hideGUI");
    QLOG("Quorlin::BOSS INDEX %d", boss);
    if (g_handlerMsg) g_handlerMsg->addMessage(LogicGame::JOIN_ROOM);
    QLOG("Quorlin::showRoom %d", boss);
}
