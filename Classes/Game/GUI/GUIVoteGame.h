#pragma once
// The rate-the-app dialog (layer id 103, "res/GUIRateGame.csb", node tag 103): a title,
// a message, the rate button (tag 2) and the close button (tag 1). Opening it records
// today's date as the day the player was last asked; rating opens the store page and
// remembers for good that the player has rated.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <cstdint>
#include <memory>
#include <string>

class GUIVoteGame : public BaseLayer {
public:
    enum Button : int { kClose = 1, kRate = 2 };
    // The message's text area is this wide, its height follows the text.
    static constexpr float kMessageWidth = 480.0f;

    static std::shared_ptr<GUIVoteGame> create(int32_t id, const std::string& layoutFile) {
        return BaseLayer::createLayer<GUIVoteGame>(id, layoutFile);
    }

    void initGUI() override;
    void localization() override;
    void afterShowGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    // As the close button (or a tap beside the dialog): it closes.
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;

private:
    void leave();

    platform::Text* title_ = nullptr;
    platform::Text* message_ = nullptr;
    platform::Button* rate_ = nullptr;
    bool leaving_ = false;
};
