/*
 * Links the game to the ad plug-in in both directions. The static methods pass show requests to
 * the framework's plug-in, while the plug-in's reports come back through the listener methods,
 * which log them and, where needed, hide or cache the placement again. initPlugins() has to run
 * first, since it names the placements and registers the shared handler.
 */
#include "Classes/Engine/Ads/AdMobHandler.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/Ads/PluginKeys.h"
#include "Platform/Plugins/PluginFramework.h"

AdMobHandler& AdMobHandler::getInstance() {
    static AdMobHandler handler(platform::PluginFramework::instance().ads());
    return handler;
}

AdMobHandler::AdMobHandler(platform::AdPlugin& plugin) : plugin_(plugin) {}

// The order matters: the placements and the listener are in place before ads.init(), so a report
// made during that call already has a receiver.
void AdMobHandler::initPlugins() {
    auto& framework = platform::PluginFramework::instance();
    framework.init(PluginKeys::appKey(), PluginKeys::appSecret(), PluginKeys::kStore);
    platform::AdPlugin& ads = framework.ads();
    ads.configure({{kBanner, platform::AdPlugin::Kind::Banner},
                   {kFullScreen, platform::AdPlugin::Kind::Interstitial},
                   {kVideo, platform::AdPlugin::Kind::RewardedVideo}});
    ads.setListener(&getInstance());
    ads.init();
}

void AdMobHandler::showBanner() {
    platform::PluginFramework::instance().ads().show(kBanner);
}

void AdMobHandler::showFullScreen() {
    if (canShowFullScreen()) platform::PluginFramework::instance().ads().show(kFullScreen);
}

bool AdMobHandler::canShowFullScreen() {
    return platform::PluginFramework::instance().ads().isAvailable(kFullScreen);
}

void AdMobHandler::adViewDidReceiveAd(const std::string& name) {
    QLOG("adViewDidReceiveAd %s", name.c_str());
}

void AdMobHandler::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
    QLOG("adViewDidFailToReceiveAdWithError %s: %s", name.c_str(), message.c_str());
    plugin_.hide(name);
}

void AdMobHandler::adViewWillPresentScreen(const std::string& name) {
    QLOG("adViewWillPresentScreen %s", name.c_str());
}

void AdMobHandler::adViewWillDismissScreen(const std::string& name) {
    QLOG("adViewWillDismissScreen %s", name.c_str());
    // The comparison is by text, and a name outside these three is logged but not cached.
    for (const char* known : {kBanner, kFullScreen, kVideo}) {
        if (name == known) {
            plugin_.cache(name);
            return;
        }
    }
}

void AdMobHandler::adViewDidDismissScreen(const std::string& name) {
    QLOG("adViewDidDismissScreen %s", name.c_str());
}

void AdMobHandler::adViewWillLeaveApplication(const std::string& name) {
    QLOG("adViewWillLeaveApplication %s", name.c_str());
}

void AdMobHandler::reward(const std::string& name, const std::string& currency, double amount) {
    // The sum is formed in double and its fraction dropped at each call: from 0, two rewards of
    // 2.5 give 2 and then 4.
    rewardTotal_ = static_cast<int32_t>(rewardTotal_ + amount);
    QLOG("reward %s %s %.6f total %d", name.c_str(), currency.c_str(), amount, rewardTotal_);
}
