#pragma once
// The lobby (layer id 4): the three game modes ("cotuong" against a boss, "cothe" the
// set positions, "coup" announced as coming soon) with their looping effects, the
// settings button, the exit question on the back key, and the lobby's banner.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Classes/Game/GUI/MyGamesPanel.h"

#include <array>
#include <memory>

class BaseAnimation;

class GUILobby : public BaseLayer {
public:
    // Tags of the lobby's controls.
    static constexpr int kTagCoTuong = 1;
    static constexpr int kTagCoThe = 2;
    static constexpr int kTagCoUp = 3;
    static constexpr int kTagSetting = 4;
    // "All positions", beside the set-position entry: the list of the set positions.
    static constexpr int kTagSetPositionList = 5;

    static std::shared_ptr<GUILobby> create(int32_t id, const std::string& layoutFile);

    void initGUI() override;
    void localization() override;
    void updateByAction(int32_t action, const Payload& data) override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    void customButton(platform::Button* button) override;
    void onControlTouchBegan(platform::Widget* sender, int tag) override;
    void onControlTouchMoved(platform::Widget* sender, int tag) override;
    void onControlTouchEnded(platform::Widget* sender, int tag) override;
    void onControlTouchCanceled(platform::Widget* sender, int tag) override;
    bool onTouchBegan(platform::Touch& touch) override;
    void onTouchMoved(platform::Touch& touch) override;
    void onTouchEnded(platform::Touch& touch) override;

    bool isTouchGameMode() const { return touchGameMode_; }
    // The button effects, in the order cotuong, cothe, coup.
    BaseAnimation* getButtonEffect(size_t i) const { return effects_[i]; }
    MyGamesPanel& myGames() { return myGames_; }

private:
    void runModeAction(int tag);
    // The game modes and the settings button are hidden while "My games" is open.
    void showModes(bool shown);

    platform::Widget* imgCoTuong_ = nullptr;
    platform::Widget* imgCoUp_ = nullptr;
    platform::Widget* imgCoThe_ = nullptr;
    platform::Button* setPositionList_ = nullptr;
    std::array<BaseAnimation*, 3> effects_{};
    bool touchGameMode_ = false;
    MyGamesPanel myGames_;
};
