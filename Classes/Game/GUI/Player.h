#pragma once
// The panel of one side beside the board (layer id 1000, "UIPlayer0.csb" for the human's
// chair 0, "UIPlayer1.csb" for the computer's chair 1): the portrait, the name, up to
// five stars for the level, and the turn time the game screen's clock counts. The layout
// is drawn around the layer's origin, so the game screen places the layer at the centre
// of the panel.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class ImageView;
class Text;
} // namespace platform

class Avatar;

class Player : public BaseLayer {
public:
    static constexpr int32_t kLayerId = 1000;
    static constexpr int32_t kTurnTime = 180;
    static constexpr int kStars = 5;

    // The panel of a chair (0 the human, 1 the computer); null when its layout cannot be
    // loaded.
    static std::shared_ptr<Player> create(int32_t chair);
    // "UIPlayer0.csb" for chair 0, "UIPlayer1.csb" otherwise.
    static std::string layoutFor(int32_t chair);

    void initGUI() override;
    // Chair 1 shows the name of the chosen boss ("LEVEL_<bossIndex>"), chair 0 "ME".
    void localization() override;

    // Shows `name` (an empty one: the level's boss name, "LEVEL_5" in a set position, where
    // the level also becomes 5), min(level + 1, 5) stars (none for a negative level, which
    // becomes 0) and the portrait: avatar<level + 1>.png for the computer's chair, the
    // player's own avatar.png for chair 0.
    void setInfo(int32_t level, const std::string& name);
    // A set position's number and goal in place of the name and the stars, centred together
    // on the panel beside the portrait: the number ("Position 12") in the name's label at its
    // size, the goal ("Red mates in 3") in a label of its own below it, a little smaller, on
    // two lines when one would be wider than the panel leaves room for; each is shrunk on
    // its own only when still too wide.
    void showSetPosition(const std::string& number, const std::string& goal);
    // A side of a game of two players (0 red, 1 black): its name ("RED_SIDE", "BLACK_SIDE")
    // centred beside its general's portrait, no stars; kept through a change of language.
    void showSide(int side);
    // The side shown, or -1 when the panel shows a player or a boss.
    int side() const { return side_; }

    void resetTurnTime(int32_t seconds) { turnTime_ = seconds; }
    // One second less, never below 0; the new time.
    int32_t decTime();
    // One second more; the new time.
    int32_t incTime();
    int32_t getTurnTime() const { return turnTime_; }

    void setChair(int32_t chair) { chair_ = chair; }
    int32_t getChair() const { return chair_; }
    int32_t getLevel() const { return level_; }
    Avatar* getAvatar() const { return avatar_; }
    platform::Text* getNameLabel() const { return nameLabel_; }
    // The set position's goal line; null until one is shown, hidden outside a set position.
    platform::Text* getGoalLabel() const { return goalLabel_; }
    // Star n (1 to 5), or null.
    platform::ImageView* getStar(int n) const;

private:
    // The name label shows `name`, shrunk when it is wider than the panel leaves room for.
    void showName(const std::string& name);
    // The width from the name's left edge to the panel's frame.
    float nameRoom() const;
    // The goal label (made on first use) shows `goal`, broken into two lines at the space
    // that keeps the wider line narrowest when it does not fit on one.
    void showGoal(const std::string& goal);

    int32_t turnTime_ = kTurnTime;
    int32_t level_ = 0;
    int32_t chair_ = 0;
    int side_ = -1;
    platform::Text* nameLabel_ = nullptr;
    platform::Text* goalLabel_ = nullptr;
    float nameY_ = 0;
    platform::ImageView* levelImage_ = nullptr;
    Avatar* avatar_ = nullptr;
};
