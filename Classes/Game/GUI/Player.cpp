#include "Classes/Game/GUI/Player.h"

#include "BaseCode/Common/Avatar.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/Text.h"

#include <algorithm>

std::shared_ptr<Player> Player::create(int chair) {
    auto player = std::make_shared<Player>();
    player->chair_ = chair;
    if (!player->init(kLayerId, chair == 0 ? "UIPlayer0.csb" : "UIPlayer1.csb")) return nullptr;
    player->turnTime = 180;
    return player;
}

void Player::initGUI() {
    auto avatar = Avatar::create("res/Common/Player/avatar1.png");
    if (avatar) {
        if (platform::Node* frame = getControl("imgBG")) avatar->setPosition(frame->getPosition());
        avatar_ = avatar.get();
        addChild(avatar);
    }
    name_ = getLabel("lblUserName");
    levelImage_ = getControl("imgLevel");
    for (int i = 1; i <= kStars; ++i)
        if (platform::Node* star = getControl("imgLevel" + std::to_string(i))) star->setVisible(false);
}

void Player::localization() {
    if (!name_) return;
    if (chair_ == 1)
        name_->setString(LocalizedStrings::getLocalization(
            "LEVEL_" + std::to_string(g_userInfo ? g_userInfo->bossIndex : 0)));
    else
        name_->setString(LocalizedStrings::getLocalization("ME"));
}

void Player::setInfo(int level, const std::string& name) {
    level_ = level;
    const bool setPosition = g_logic && g_logic->getGameType() == 1;
    std::string shown = name;
    if (shown.empty()) {
        if (setPosition) level_ = 5;
        shown = LocalizedStrings::getLocalization("LEVEL_" + std::to_string(setPosition ? 5 : level));
    }
    if (name_) name_->setString(shown);
    if (level_ < 0) {
        level_ = 0;
    } else {
        for (int i = 1; i <= std::min(level_ + 1, kStars); ++i)
            if (platform::Node* star = getControl("imgLevel" + std::to_string(i))) star->setVisible(true);
    }
    if (avatar_) avatar_->setImage("res/Common/Player/avatar" + std::to_string(level_ + 1) + ".png");
}

int Player::decTime() {
    if (turnTime > 0) --turnTime;
    return turnTime;
}
