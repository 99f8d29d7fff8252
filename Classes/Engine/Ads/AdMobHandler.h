#pragma once
// The game's ad listener and its showing rules. Advertising never holds the game up:
// every call returns at once, and nothing in the game depends on whether an ad was
// shown, failed or was watched.
//   "banner"       shown without asking, once the lobby is built;
//   "full screen"  shown only when it is available at that moment, else skipped;
//   "video"        never shown by the game; re-cached after a dismissal like the others.
// A dismissed placement is cached again so the next one can load; a placement that
// fails to load is hidden.
#include "Platform/Plugins/AdsListener.h"

#include <cstdint>
#include <string>

namespace platform {
class AdPlugin;
}

class AdMobHandler : public platform::AdsListener {
public:
    static constexpr const char* kBanner = "banner";
    static constexpr const char* kFullScreen = "full screen";
    static constexpr const char* kVideo = "video";

    // The listener of the process's ad plug-in, made on first use.
    static AdMobHandler& getInstance();
    explicit AdMobHandler(platform::AdPlugin& plugin);

    // Launch, step 1: the plug-in framework with the build's key and secret and the store
    // "googleplay", then this handler as the ad plug-in's listener, then the plug-in.
    static void initPlugins();
    static void showBanner();
    // The interstitial, when one is loaded; otherwise nothing.
    static void showFullScreen();
    // Whether an interstitial is loaded now (never on a device without an ad network).
    static bool canShowFullScreen();

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    int32_t getRewardTotal() const { return rewardTotal_; }

private:
    platform::AdPlugin& plugin_;
    int32_t rewardTotal_ = 0;
};
