#include "Classes/Game/GUI/GUISetting.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <string>

namespace {

void setText(platform::Text* label, const char* key) {
    if (label) label->setString(LocalizedStrings::getLocalization(key));
}

// A check button shows its setting by its opacity: 255 on, 0 off (it stays touchable).
void showCheck(platform::Node* check, int flag) {
    // Only 1 counts as on. The toggles in onButtonRelease use the same test, so any other stored
    // value shows as off and becomes 1 at the next press.
    if (check) check->setOpacity(flag == 1 ? 255 : 0);
}

// The appearance fades every control of the dialog in to full opacity, so while it runs
// a check that is off is hidden instead (and takes no touch); afterShowGUI shows it
// again, transparent.
void hideCheckWhileAppearing(platform::Node* check, int flag) {
    if (check) check->setVisible(flag == 1);
}

// From a check label's left edge to the left of its box, less a margin.
constexpr float kCheckLabelWidth = 400.0f;

void setEnabled(platform::Button* button, bool on) {
    if (button) button->setEnabled(on);
}

} // namespace

std::shared_ptr<GUISetting> GUISetting::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUISetting>(id, layoutFile);
}

void GUISetting::initGUI() {
    lblTitle_ = getLabel("lblTitle");
    txtMusic_ = getLabel("txtMusic");
    txtSound_ = getLabel("txtSound");
    txtVibrate_ = getLabel("txtVibrate");
    txtTurnBoard_ = getLabel("txtTurnBoard");
    labelMove_ = getLabel("labelMove");
    txtAuto_ = getLabel("txtAuto");
    txtComputer_ = getLabel("txtComputer");
    txtPlayer_ = getLabel("txtPlayer");
    labelLanguage_ = getLabel("labelLanguage");
    btnMusic_ = getButton("btnMusic");
    btnSound_ = getButton("btnSound");
    btnVibrate_ = getButton("btnVibrate");
    btnTurnBoard_ = getButton("btnTurnBoard");
    btnAuto_ = getButton("btnAuto");
    btnComputer_ = getButton("btnComputer");
    btnPlayer_ = getButton("btnPlayer");

    showChecks();
    hideCheckWhileAppearing(btnMusic_, g_userInfo->enableMusic);
    hideCheckWhileAppearing(btnSound_, g_userInfo->enableSound);
    hideCheckWhileAppearing(btnVibrate_, g_userInfo->enableVibrate);
    hideCheckWhileAppearing(btnTurnBoard_, g_userInfo->turnBoardEachMove);

    auto* pMove = getControl("pMove");
    imgAuto_ = getControl("imgAuto");
    imgComputer_ = getControl("imgComputer");
    imgPlayer_ = getControl("imgPlayer");
    if (pMove) {
        auto marker = platform::Sprite::create("res/Game/GUISetting/imgRadio.png");
        if (marker) {
            radio_ = marker.get();
            pMove->addChild(marker, 1);
        }
    }
    switch (g_userInfo->playerColour) {
    case PlayerColour::Red:
        showColour(kTagPlayer);
        break;
    case PlayerColour::Black:
        showColour(kTagComputer);
        break;
    case PlayerColour::Alternate:
        showColour(kTagAuto);
        break;
    }

    showLanguage();

    // Over the lobby: the statistics, on the version line (the version moves left to make
    // room; above it the button would cover the language buttons).
    if (g_layerMgr->getMainLayerId() == LayerMgr::kLobby) {
        platform::Node* version = getControl("lblVersion");
        auto button = SheetWidgets::button(kTagStatistics, "btnStatistics", 40.f, 0.6f);
        if (version && version->getParent() && button) {
            const float x = version->getPositionX();
            version->setPositionX(x - 110.f);
            button->setPosition(x + 130.f, version->getPositionY());
            version->getParent()->addChild(button, 10);
            analyzeControl(button.get());
        }
    }
    if (auto* version = getLabel("lblVersion"))
        version->setString("Version: " + PlatformUtils::getAppVersionName() + "." +
                           std::to_string(PlatformUtils::getAppVersionCode()));
    enableFog(true, 150, {});
}

void GUISetting::showColour(int tag) {
    platform::Button* button = tag == kTagAuto ? btnAuto_ : tag == kTagComputer ? btnComputer_ : btnPlayer_;
    platform::Node* place = tag == kTagAuto ? imgAuto_ : tag == kTagComputer ? imgComputer_ : imgPlayer_;
    setEnabled(button, false);
    if (radio_ && place) radio_->setPosition(place->getPosition());
}

void GUISetting::showLanguage() {
    // The active language's button is bright, the other one shaded.
    const int active = g_userInfo->languageGame == 0 ? kTagVietnamese : kTagEnglish;
    for (int tag : {kTagVietnamese, kTagEnglish})
        if (platform::Button* button = getButton(tag))
            button->setColor(tag == active ? platform::Color3B{255, 255, 255} : kInactiveLanguage);
}

void GUISetting::localization() {
    setText(lblTitle_, "TITLE_SETTING");
    setText(txtMusic_, "MUSIC");
    setText(txtSound_, "SOUND");
    setText(txtVibrate_, "VIBRAVITE");
    setText(txtTurnBoard_, "TURN_BOARD_EACH_MOVE");
    // Its label is the longest: it keeps clear of its box.
    if (txtTurnBoard_) ButtonTitle::shrinkToWidth(txtTurnBoard_, kCheckLabelWidth);
    // The colour the player takes: the player-first button is red's, the computer-first
    // one black's, the random one alternates.
    setText(labelMove_, "YOUR_COLOUR");
    setText(txtAuto_, "COLOUR_ALTERNATE");
    setText(txtComputer_, "COLOUR_BLACK");
    setText(txtPlayer_, "COLOUR_RED");
    setText(labelLanguage_, "LANGUAGE");
    if (auto* button = getButton(kTagStatistics))
        button->setTitleText(LocalizedStrings::getLocalization("STATISTICS"));
}

void GUISetting::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUISetting::showChecks() {
    showCheck(btnMusic_, g_userInfo->enableMusic);
    showCheck(btnSound_, g_userInfo->enableSound);
    showCheck(btnVibrate_, g_userInfo->enableVibrate);
    showCheck(btnTurnBoard_, g_userInfo->turnBoardEachMove);
}

void GUISetting::afterShowGUI() {
    for (platform::Node* check : {btnMusic_, btnSound_, btnVibrate_, btnTurnBoard_})
        if (check) check->setVisible(true);
    showChecks();
    if (getFog()) getFog()->setCallback([this] { hideGUI(); });
}

void GUISetting::changeColour(int tag) {
    if (g_layerMgr->getMainLayerId() == 5 && g_logic->getGameType() == 1) {
        Toast::makeToast(LocalizedStrings::getLocalization("NO_SUPPORT"), 2, 1);
        return;
    }
    setEnabled(btnAuto_, true);
    setEnabled(btnComputer_, true);
    setEnabled(btnPlayer_, true);
    showColour(tag);
    const int value = tag == kTagAuto ? Utils::random(0, 1) : tag == kTagComputer ? 1 : 0;
    g_userInfo->firstMove = value;
    g_userInfo->playerColour = colourOfFirstMove(value, tag == kTagAuto);
    g_userInfo->saveUserData();
    // A new game waiting for its start is set up again with the new colour; during a game
    // (or for a saved game) the colour is the next game's.
    if (!g_logic->changeHumanColour(value))
        Toast::makeToast(LocalizedStrings::getLocalization("COLOUR_NEXT_GAME"), 2, 1);
}

void GUISetting::onButtonRelease(platform::Widget*, int tag) {
    switch (tag) {
    case kTagStatistics:
        openStatistics();
        break;
    case StatisticsSheet::kCloseTag:
        closeStatistics();
        break;
    case kTagMusic: {
        const bool wasOn = g_userInfo->enableMusic == 1;
        g_userInfo->enableMusic = wasOn ? 0 : 1;
        if (wasOn)
            g_gameSound->stopMusic();
        else
            g_gameSound->playMusic();
        showCheck(btnMusic_, g_userInfo->enableMusic);
        g_userInfo->saveUserData();
        break;
    }
    case kTagSound:
        g_userInfo->enableSound = g_userInfo->enableSound == 1 ? 0 : 1;
        showCheck(btnSound_, g_userInfo->enableSound);
        g_userInfo->saveUserData();
        break;
    case kTagVibrate:
        g_userInfo->enableVibrate = g_userInfo->enableVibrate == 1 ? 0 : 1;
        showCheck(btnVibrate_, g_userInfo->enableVibrate);
        g_userInfo->saveUserData();
        break;
    case kTagTurnBoard:
        g_userInfo->turnBoardEachMove = g_userInfo->turnBoardEachMove == 1 ? 0 : 1;
        showCheck(btnTurnBoard_, g_userInfo->turnBoardEachMove);
        g_userInfo->saveUserData();
        break;
    case kTagAuto:
    case kTagComputer:
    case kTagPlayer:
        changeColour(tag);
        break;
    case kTagVietnamese:
    case kTagEnglish:
        g_userInfo->languageGame = tag == kTagEnglish ? 1 : 0;
        g_userInfo->saveUserData();
        localization();
        g_layerMgr->localization();
        hideGUI();
        break;
    default:
        hideGUI();
        break;
    }
}

void GUISetting::openStatistics() {
    statistics_.open(this, PlayStatistics::of(*g_userInfo), [this] { closeStatistics(); });
    if (statistics_.closeButton()) analyzeControl(statistics_.closeButton());
    // The sheet covers the dialog, which is hidden meanwhile: none of its controls (its
    // close button among them) can then be tapped or take the keyboard's focus under it.
    if (getRoot()) getRoot()->setVisible(false);
}

void GUISetting::closeStatistics() {
    statistics_.close();
    if (getRoot()) getRoot()->setVisible(true);
}

bool GUISetting::takesKey(platform::KeyCode code) {
    if (statistics_.isOpen()) return code != platform::KeyCode::Back;
    return BaseLayer::takesKey(code);
}

void GUISetting::onKeyPressed(platform::KeyCode code) {
    if (!statistics_.isOpen()) BaseLayer::onKeyPressed(code);
}

void GUISetting::onKeyReleased(platform::KeyCode code) {
    if (!statistics_.isOpen()) {
        BaseLayer::onKeyReleased(code);
    } else if (code == platform::KeyCode::Enter || code == platform::KeyCode::Space) {
        closeStatistics();
    }
}

void GUISetting::onBackKeyPress() {
    // The sheet first, then the dialog.
    if (statistics_.isOpen())
        closeStatistics();
    else
        hideGUI();
}
