#pragma once
// The ad plug-in of the desktop. There is no ad network here, so by default no
// placement ever loads: is-available always answers false, interstitials are skipped
// and the banner shows nothing.
//
// The test setting QUORLIN_TEST_ADS (read by `init`) makes it behave like a network
// that serves every request:
//   QUORLIN_TEST_ADS=1     each placement loads kLoadDelay seconds of game time after it
//                          is cached (init caches them all); "show" draws a labelled
//                          placeholder: a strip at the bottom for a banner, a full-screen
//                          card for the others, which a tap or the back key closes;
//   QUORLIN_TEST_ADS=fail  each load fails after the same delay.
// Events reach the listener on the main thread, in the order a real plug-in sends them
// (see AdsListener), never from inside a call of the game: nothing the game calls waits
// for an ad. A shown full-screen placement is used up; it is available again only after
// it is cached and has loaded.
#include "Platform/Plugins/AdsListener.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;
class Scheduler;

class AdPlugin {
public:
    enum class Mode { None, Test, Fail };
    enum class Kind { Banner, Interstitial, RewardedVideo };
    struct Placement {
        std::string name;
        Kind kind = Kind::Interstitial;
    };

    static constexpr const char* kTestSetting = "QUORLIN_TEST_ADS";
    static constexpr float kLoadDelay = 1.0f;
    static constexpr int kZOrder = 100000; // above every screen, dialog and toast
    static constexpr float kBannerHeight = 100.f;
    static constexpr const char* kRewardCurrency = "coins";
    static constexpr double kRewardAmount = 10.0;

    explicit AdPlugin(Scheduler& scheduler);
    ~AdPlugin();
    AdPlugin(const AdPlugin&) = delete;
    AdPlugin& operator=(const AdPlugin&) = delete;

    // The placements the app is configured with (before init).
    void configure(std::vector<Placement> placements);
    void setListener(AdsListener* listener) { listener_ = listener; }
    // The mode from the test setting, then init(mode).
    void init();
    // Starts caching every placement (nothing is loaded in Mode::None).
    void init(Mode mode);
    Mode mode() const { return mode_; }

    bool isAvailable(const std::string& name) const;
    void show(const std::string& name);
    void cache(const std::string& name);
    void hide(const std::string& name);

    // The placeholder on screen for a placement, or null.
    Node* getPlaceholder(const std::string& name) const;
    // What a tap on a full-screen card or the back key does: closes it and reports the
    // dismissal.
    void close(const std::string& name);

private:
    struct State {
        Kind kind = Kind::Interstitial;
        bool loading = false;
        bool loaded = false;
        bool showing = false; // a full-screen card is up, or the banner was asked for
        std::shared_ptr<Node> placeholder;
    };

    State* find(const std::string& name);
    const State* find(const std::string& name) const;
    // Queues listener calls for the main thread, after the current frame's updates.
    void post(std::function<void(AdsListener&)> event);
    void loaded(const std::string& name);
    void drawBanner(const std::string& name, State& state);
    void drawCard(const std::string& name, State& state);
    void removePlaceholder(State& state);
    // Keeps the placeholders on the running scene when the screen changes.
    void follow();

    Scheduler& scheduler_;
    AdsListener* listener_ = nullptr;
    Mode mode_ = Mode::None;
    std::map<std::string, State> placements_;
    std::shared_ptr<AdPlugin*> self_;
};

} // namespace platform
