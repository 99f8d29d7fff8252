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
// The set position's goal line: its size (the name's is 26) and its gap to the number.
constexpr float kGoalFontSize = 22.0f;
constexpr float kGoalGap = 4.0f;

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
    if (getImage("imgPanel")) ButtonTitle::shrinkToWidth(nameLabel_, nameRoom());
}

float Player::nameRoom() const {
    const platform::Node* panel = getImage("imgPanel");
    if (!panel || !nameLabel_) return 0.0f;
    const float right = panel->getPositionX() + panel->getContentSize().width * panel->getScaleX() * 0.5f;
    return right - kNameMargin - nameLabel_->getPositionX();
}

void Player::showGoal(const std::string& goal) {
    if (!goalLabel_) {
        auto label = platform::Text::create("", nameLabel_->getFontName(), kGoalFontSize);
        if (!label) return;
        label->setTextColor(nameLabel_->getTextColor());
        label->setAnchorPoint({nameLabel_->getAnchorPoint().x, 1.0f});
        goalLabel_ = label.get();
        nameLabel_->getParent()->addChild(std::move(label), nameLabel_->getLocalZOrder());
    }
    goalLabel_->setVisible(true);
    goalLabel_->setScale(1.0f);
    goalLabel_->setString(goal);
    const float room = nameRoom();
    if (room > 0.0f && goalLabel_->getContentSize().width > room) {
        std::string best = goal;
        float narrowest = goalLabel_->getContentSize().width;
        for (size_t at = goal.find(' '); at != std::string::npos; at = goal.find(' ', at + 1)) {
            const std::string lines = goal.substr(0, at) + "\n" + goal.substr(at + 1);
            goalLabel_->setString(lines);
            if (goalLabel_->getContentSize().width < narrowest) {
                narrowest = goalLabel_->getContentSize().width;
                best = lines;
            }
        }
        goalLabel_->setString(best);
        ButtonTitle::shrinkToWidth(goalLabel_, room);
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
    if (goalLabel_) goalLabel_->setVisible(false);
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
    showName(number);
    // Midway between the name's own line and the stars' line of the layout.
    const float middle = levelImage_ ? (nameY_ + levelImage_->getPositionY()) * 0.5f : nameY_;
    if (goal.empty()) {
        if (goalLabel_) goalLabel_->setVisible(false);
        nameLabel_->setPositionY(middle);
        return;
    }
    showGoal(goal);
    if (!goalLabel_) return;
    // The number above the goal, the two centred together on the middle.
    const float numberHeight = nameLabel_->getContentSize().height * nameLabel_->getScaleY();
    const float goalHeight = goalLabel_->getContentSize().height * goalLabel_->getScaleY();
    const float top = middle + (numberHeight + kGoalGap + goalHeight) * 0.5f;
    nameLabel_->setPositionY(top - numberHeight * (1.0f - nameLabel_->getAnchorPoint().y));
    goalLabel_->setPosition(nameLabel_->getPositionX(), top - numberHeight - kGoalGap);
}

void Player::showSide(int side) {
    side_ = side == 1 ? 1 : 0;
    if (levelImage_) levelImage_->setVisible(false);
    if (goalLabel_) goalLabel_->setVisible(false);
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
