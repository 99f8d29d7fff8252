#pragma once
// What an ad plug-in reports, always on the main thread, each with the placement name.
// A loaded placement reports adViewDidReceiveAd (or adViewDidFailToReceiveAdWithError);
// a full-screen placement reports adViewWillPresentScreen when shown and, when the
// player closes it, reward (rewarded videos only), adViewWillDismissScreen, then
// adViewDidDismissScreen.
#include <string>

namespace platform {

class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

} // namespace platform
