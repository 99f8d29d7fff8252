#include "Classes/Game/GUI/Player.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/Common/Avatar.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Text.h"

#include <algorithm>

namespace {

constexpr int kSetPositionGame = 1;
// Room kept free between the name and the right edge of the panel ("imgPanel"): its
// gold frame.
constexpr float kNameMargin = 28.0f;

// The player's own portrait, beside the bosses' avatar1 to avatar6.
constexpr const char* kPlayerPicture = "res/Common/Player/avatar.png";
// The two sides of a game of two players: their generals.
constexpr const char* kRedPicture = "res/Common/Player/avatarRed.png";
constexpr const char* kBlackPicture = "res/Common/Player/avatarBlack.png";

std::string avatarPicture(int32_t level) {
    return "res/Common/Player/avatar" + std::to_string(level + 1) + ".png";
}

} // namespace

std::string Player::layoutFor(int32_t chair) {
    return chair == 0 ? "UIPlayer0.csb" : "UIPlayer1.csb";
}

std::shared_ptr<Player> Player::create(int32_t chair) {
    auto player = std::make_shared<Player>();
    // The chair is known before init, whose localization() reads it.
    player->chair_ = chair;
    if (!player->init(kLayerId, layoutFor(chair))) return nullptr;
    player->turnTime_ = kTurnTime;
    return player;
}

void Player::initGUI() {
    auto avatar = Avatar::create(chair_ == 0 ? kPlayerPicture : avatarPicture(0));
    if (platform::Node* frame = getImage("imgBG")) avatar->setPosition(frame->getPosition());
    avatar_ = avatar.get();
    addChild(std::move(avatar));
    nameLabel_ = getLabel("lblUserName");
    if (nameLabel_) nameY_ = nameLabel_->getPositionY();
    levelImage_ = getImage("imgLevel");
    for (int n = 1; n <= kStars; ++n)
        if (auto* star = getStar(n)) star->setVisible(false);
}

void Player::localization() {
    if (!nameLabel_) return;
    if (side_ >= 0) {
        showSide(side_);
    } else if (chair_ == 1) {
        const int32_t boss = g_userInfo ? g_userInfo->bossIndex : 0;
        showName(LocalizedStrings::getLocalization("LEVEL_" + std::to_string(boss)));
    } else {
        showName(LocalizedStrings::getLocalization("ME"));
    }
}

void Player::showName(const std::string& name) {
    nameLabel_->setString(name);
    // A long name ("Young Scholar", "Old Fisherman") is shrunk to stay inside the panel.
    if (platform::Node* panel = getImage("imgPanel")) {
        const float right = panel->getPositionX() + panel->getContentSize().width * panel->getScaleX() * 0.5f;
        ButtonTitle::shrinkToWidth(nameLabel_, right - kNameMargin - nameLabel_->getPositionX());
    }
}

platform::ImageView* Player::getStar(int n) const {
    return getImage("imgLevel" + std::to_string(n), levelImage_);
}

void Player::setInfo(int32_t level, const std::string& name) {
    // A player or a boss again: the name on its own line, above the stars.
    if (side_ >= 0 && nameLabel_) nameLabel_->setPositionY(nameY_);
    if (side_ >= 0 && levelImage_) levelImage_->setVisible(true);
    side_ = -1;
    level_ = level;
    std::string shown = name;
    if (g_logic && g_logic->getGameType() == kSetPositionGame) {
        if (shown.empty()) {
            shown = LocalizedStrings::getLocalization("LEVEL_5");
            level_ = 5;
        }
    } else if (shown.empty()) {
        shown = LocalizedStrings::getLocalization("LEVEL_" + std::to_string(level_));
    }
    if (nameLabel_) showName(shown);
    // The stars show this level only: a weaker opponent chosen after a stronger one
    // loses the stars it has not earned.
    const int lit = level_ < 0 ? 0 : std::min(level_ + 1, kStars);
    if (level_ < 0) level_ = 0;
    for (int n = 1; n <= kStars; ++n)
        if (auto* star = getStar(n)) star->setVisible(n <= lit);
    // The player's chair keeps the player's own portrait; the level shows in its stars.
    if (avatar_) avatar_->setImage(chair_ == 0 ? kPlayerPicture : avatarPicture(level_));
}

void Player::showSetPosition(const std::string& number, const std::string& goal) {
    if (!nameLabel_) return;
    if (levelImage_) levelImage_->setVisible(false);
    // Midway between the name's own line and the stars' line of the layout.
    if (levelImage_) nameLabel_->setPositionY((nameY_ + levelImage_->getPositionY()) * 0.5f);
    showName(goal.empty() ? number : number + "\n" + goal);
}

void Player::showSide(int side) {
    side_ = side == 1 ? 1 : 0;
    if (levelImage_) levelImage_->setVisible(false);
    if (avatar_) avatar_->setImage(side_ == 0 ? kRedPicture : kBlackPicture);
    if (!nameLabel_) return;
    if (levelImage_) nameLabel_->setPositionY((nameY_ + levelImage_->getPositionY()) * 0.5f);
    showName(LocalizedStrings::getLocalization(side_ == 0 ? "RED_SIDE" : "BLACK_SIDE"));
}

int32_t Player::decTime() {
    if (turnTime_ > 0) --turnTime_;
    return turnTime_;
}

int32_t Player::incTime() {
    return ++turnTime_;
}
