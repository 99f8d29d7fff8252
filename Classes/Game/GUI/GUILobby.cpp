#include "Classes/Game/GUI/GUILobby.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/GUIReplay.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Core/Director.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

const char* boolText(bool value) {
    return value ? "TRUE" : "FALSE";
}

} // namespace

std::shared_ptr<GUILobby> GUILobby::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUILobby>(id, layoutFile);
}

void GUILobby::initGUI() {
    imgCoTuong_ = dynamic_cast<platform::Widget*>(getControl("imgCoTuong"));
    imgCoThe_ = getImage("imgCoThe");
    imgCoUp_ = getImage("imgCoUp");
    enableTouchControl(imgCoTuong_);
    enableTouchControl(imgCoThe_);
    enableTouchControl(imgCoUp_);

    const std::array<platform::Widget*, 3> controls{imgCoTuong_, imgCoThe_, imgCoUp_};
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]) continue;
        auto effect = g_animationMgr->buildArmatureNode("efxBtnLobby");
        const auto& size = controls[i]->getContentSize();
        effect->setPosition(size.width * 0.5f, size.height * 0.5f);
        effects_[i] = effect.get();
        controls[i]->addChild(effect);
    }

    getImage("imgBG");
    if (auto* placeholder = getImage("imgLogo")) {
        placeholder->setVisible(false);
        auto logo = g_animationMgr->buildArmatureNode("efxLogo");
        logo->setPosition(placeholder->getPosition());
        placeholder->getParent()->addChild(logo);
        logo->play("logo", -1);
    }
    // "My games" below the game modes.
    if (imgCoUp_ && imgCoUp_->getParent())
        myGames_.attach(imgCoUp_->getParent(), {imgCoUp_->getPositionX(), imgCoUp_->getPositionY() - 170.f},
                        [](const GameRecord& record) { GUIReplay::open(record); });
    // "All positions" below "My games".
    if (imgCoUp_ && imgCoUp_->getParent()) {
        if (auto button = SheetWidgets::button(kTagSetPositionList, "btnSetPositionList", 26.f, 1.0f)) {
            button->setPosition({imgCoUp_->getPositionX(), imgCoUp_->getPositionY() - 265.f});
            setPositionList_ = button.get();
            imgCoUp_->getParent()->addChild(button);
        }
    }
    for (auto* button : {myGames_.button(), myGames_.pasteButton(), setPositionList_})
        if (button) analyzeControl(button);
    setTouchEnable(true);
    enableKeyBack();
    QLOG("init lobby");
    later(0.3, [] { AdMobHandler::showBanner(); });
}

void GUILobby::localization() {
    myGames_.localize();
    if (setPositionList_) setPositionList_->setTitleText(LocalizedStrings::getLocalization("SET_POSITIONS"));
    const bool english = g_userInfo->languageGame == 1;
    if (effects_[0]) effects_[0]->play(english ? "cotuon_e" : "cotuong", -1);
    if (effects_[1]) effects_[1]->gotoAndPlayByFrame(english ? "cothe_e" : "cothe", 20, -1);
    if (effects_[2]) effects_[2]->gotoAndPlayByFrame(english ? "coup_e" : "coup", 40, -1);
}

void GUILobby::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUILobby::onControlTouchBegan(platform::Widget*, int) {
    QLOG("GUILobby:onTouchBegan. touchgamemode %s", boolText(touchGameMode_));
}

void GUILobby::onControlTouchMoved(platform::Widget*, int) {}

void GUILobby::onControlTouchEnded(platform::Widget* sender, int tag) {
    if (touchGameMode_) return;
    QLOG("GUILobbyTouchEnded. touchgamemode %s", boolText(touchGameMode_));
    // Raised before the bounce starts, so a second touch that ends within its 0.2 seconds (0.1 +
    // 0.05 + 0.05) is dropped.
    touchGameMode_ = true;
    if (tag != kTagCoTuong && tag != kTagCoThe && tag != kTagCoUp) return;
    sender->runAction(platform::Sequence::create({
        platform::ScaleTo::create(0.1f, 1.2f),
        platform::ScaleTo::create(0.05f, 1.0f),
        platform::DelayTime::create(0.05f),
        platform::CallFunc::create([this, tag] { runModeAction(tag); }),
    }));
}

void GUILobby::onControlTouchCanceled(platform::Widget* sender, int tag) {
    // With the flag down there is no choice to take back; otherwise touches are let in again and
    // the image returns to scale 1.0.
    if (!touchGameMode_) return;
    QLOG("touch cancel and reset touch game mode %s", boolText(touchGameMode_));
    touchGameMode_ = false;
    if (tag == kTagCoTuong || tag == kTagCoThe || tag == kTagCoUp)
        sender->runAction(platform::ScaleTo::create(0.05f, 1.0f));
}

void GUILobby::runModeAction(int tag) {
    switch (tag) {
    case kTagCoTuong:
        QLOG("Quorlin::ShowBossLevel");
        g_layerMgr->showBossLevel();
        touchGameMode_ = false;
        break;
    case kTagCoThe:
        g_logic->setGameType(1);
        g_handlerMsg->addMessage(1);
        touchGameMode_ = false;
        break;
    case kTagCoUp:
        // Dark chess has a screen and a controller of its own.
        touchGameMode_ = false;
        g_layerMgr->replaceScene(LayerMgr::kDark);
        break;
    default:
        break;
    }
}

void GUILobby::updateByAction(int32_t action, const Payload&) {
    if (action != 1001) return;
    g_layerMgr->showRoom();
    g_handlerMsg->addMessage(1002);
}

void GUILobby::showModes(bool shown) {
    for (platform::Node* node :
         {static_cast<platform::Node*>(imgCoTuong_), static_cast<platform::Node*>(imgCoThe_),
          static_cast<platform::Node*>(imgCoUp_), static_cast<platform::Node*>(getButton(kTagSetting)),
          static_cast<platform::Node*>(myGames_.button()), static_cast<platform::Node*>(setPositionList_)})
        if (node) node->setVisible(shown);
}

bool GUILobby::onTouchBegan(platform::Touch& touch) {
    return myGames_.touchBegan(touch.getLocation());
}

void GUILobby::onTouchMoved(platform::Touch& touch) {
    myGames_.touchMoved(touch.getLocation());
}

void GUILobby::onTouchEnded(platform::Touch& touch) {
    myGames_.touchEnded(touch.getLocation());
    showModes(!myGames_.isOpen());
}

void GUILobby::onButtonRelease(platform::Widget*, int tag) {
    if (tag == MyGamesPanel::kPasteTag) {
        myGames_.paste(platform::Director::instance().backend().clipboardText());
        showModes(!myGames_.isOpen());
        return;
    }
    if (tag == MyGamesPanel::kToggleTag) {
        myGames_.toggle(GameRecordStore::ofUser());
        showModes(!myGames_.isOpen());
        return;
    }
    if (tag == kTagSetPositionList) {
        g_layerMgr->showSetPositionList();
        return;
    }
    if (tag != kTagSetting) return;
    g_layerMgr->showGUISetting();
    QLOG("Network is avaiable %s", boolText(PlatformUtils::isNetworkConnection()));
}

void GUILobby::onBackKeyPress() {
    if (myGames_.isOpen()) {
        myGames_.toggle(GameRecordStore::ofUser());
        showModes(true);
        return;
    }
    later(0.3, [] { AdMobHandler::showFullScreen(); });
    QLOG("lobby key back press");
    g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("ASK_OUT_GAME"), [](int result) {
        if (result == 1) PlatformUtils::exitGame();
    });
    QLOG("exit lobby onback key press");
}
