/*
 * Runs the dialog that asks the player for a rating. The rate and close buttons, the back key and
 * a tap on the fog all end in leave, whose flag lets the dialog be hidden only once.
 */
#include "Classes/Game/GUI/GUIVoteGame.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace {

constexpr const char* kPackageId = "com.brivex.cotuong";
constexpr float kFogOpacity = 150.0f;

} // namespace

void GUIVoteGame::initGUI() {
    title_ = getLabel("txtTitle");
    message_ = getLabel("txtMsg");
    if (message_) message_->setTextAreaSize({kMessageWidth, 0.0f});
    rate_ = getButton("btnRate");
    if (g_userInfo) g_userInfo->saveLocalDate();
    enableFog(true, kFogOpacity, {});
}

void GUIVoteGame::localization() {
    if (title_) title_->setString(LocalizedStrings::getLocalization("TITLE_RATE"));
    if (message_) message_->setString(LocalizedStrings::getLocalization("RATE"));
    if (rate_) rate_->setTitleText(LocalizedStrings::getLocalization("BTN_OK"));
}

void GUIVoteGame::afterShowGUI() {
    // Set here and not in initGUI, so a tap beside the dialog closes it only once it has appeared.
    if (fog_) fog_->setCallback([this] { leave(); });
}

void GUIVoteGame::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIVoteGame::leave() {
    if (leaving_) return;
    leaving_ = true;
    hideGUI();
}

void GUIVoteGame::onBackKeyPress() {
    leave();
}

void GUIVoteGame::onButtonRelease(platform::Widget*, int tag) {
    // Without this a second tap during the hiding would open the store page again.
    if (leaving_) return;
    if (tag == kRate) {
        PlatformUtils::rateApp(kPackageId);
        if (g_userInfo) {
            // Stored on the tap itself: nothing here learns whether a rating was really given.
            g_userInfo->rateApp = 1;
            g_userInfo->saveUserData();
        }
        leave();
    } else if (tag == kClose) {
        leave();
    }
}
