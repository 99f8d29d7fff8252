#pragma once
// The dialog in which the player picks one of the six bosses (layer id 104,
// "res/GUIBossLevel.csb"). The boss buttons have the tags 1 to 6 (boss index = tag - 1);
// the one of the stored boss progress shows the current-boss marker. Choosing a boss sets
// the boss game, records the boss, closes the dialog and asks the controller to join a
// room with it (game action 1 with the boss index); the close button or a tap beside the
// dialog closes it without choosing. No boss is locked. Under the bosses, the card with
// tag 7 chooses a game of two players on this device instead (joined the same way). Opened
// to play from a position (playFrom), the boss chosen (or two players) plays from it instead.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <cstdint>
#include <memory>
#include <string>

class GUIBossLevel : public BaseLayer {
public:
    static constexpr int kBossCount = 6;
    static constexpr int kTwoPlayersTag = 7;
    // The share of a card's width its boss name may take (the band it sits on).
    static constexpr float kNameWidth = 0.66f;

    static std::shared_ptr<GUIBossLevel> create(int32_t id, const std::string& layoutFile) {
        return BaseLayer::createLayer<GUIBossLevel>(id, layoutFile);
    }

    // Shows the dialog; the boss chosen in it plays the game from `fen`.
    static void playFrom(const std::string& fen);

    void initGUI() override;
    void afterShowGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    // As the close button (or a tap beside the dialog): it closes.
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;

    // Shows the current-boss marker on the button with `tag` only.
    void selectBoss(int tag);

    bool isBusy() const { return busy_ != 0; }
    bool isLeaving() const { return leaving_; }

private:
    platform::Node* marker(int tag) const;
    // hideGUI, once: the fog, the close button and the boss buttons all lead here.
    void leave();

    platform::Text* title_ = nullptr;
    // The position the boss chosen plays from ("" for a normal game).
    std::string positionToPlay_;
    int32_t busy_ = 0;
    bool leaving_ = false;
};
