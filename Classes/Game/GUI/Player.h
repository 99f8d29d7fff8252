#pragma once
// The panel of one side beside the board (layer 1000, "UIPlayer0.csb" for the human,
// "UIPlayer1.csb" for the computer): avatar, name, up to five stars for the level, and
// the turn time the game screen's clock counts.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <cstdint>
#include <memory>
#include <string>

class Avatar;

class Player : public BaseLayer {
public:
    static constexpr int32_t kLayerId = 1000;
    static constexpr int kStars = 5;

    // The panel of `chair` (0 the human, 1 the computer), or null without its layout.
    static std::shared_ptr<Player> create(int chair);

    void initGUI() override;
    void localization() override;

    // Name, stars and avatar for a level (an empty name shows the level's title).
    void setInfo(int level, const std::string& name);
    void resetTurnTime(int seconds) { turnTime = seconds; }
    // Down by one while above 0; the new time.
    int decTime();
    // Up by one; the new time.
    int incTime() { return ++turnTime; }
    void setChair(int chair) { chair_ = chair; }
    int getChair() const { return chair_; }
    int getLevel() const { return level_; }

    int32_t turnTime = 180;

private:
    int32_t level_ = 0;
    int32_t chair_ = 0;
    platform::Text* name_ = nullptr;
    platform::Node* levelImage_ = nullptr;
    Avatar* avatar_ = nullptr;
};
