// The game's ad listener with the desktop plug-in in its test mode: the re-cache after a
// dismissal, the hidden failed placement, the reward total, the showing rules.
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/Ads/PluginKeys.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Plugins/AdPlugin.h"
#include "Platform/Plugins/PluginFramework.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using platform::AdPlugin;

namespace {

// Joins a plug-in of its own to a handler and waits until the test ads are loaded, so each test
// starts with ads ready to show. Events run from the plug-in to the handler, and the handler's
// requests go back to the same plug-in.
class AdMobHandlerTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        ads = std::make_unique<AdPlugin>(platform::Scheduler::instance());
        // The first three names are the game's placements. The fourth is unknown to the handler
        // and shows what it leaves alone.
        ads->configure({{"banner", AdPlugin::Kind::Banner},
                        {"full screen", AdPlugin::Kind::Interstitial},
                        {"video", AdPlugin::Kind::RewardedVideo},
                        {"other", AdPlugin::Kind::Interstitial}});
        handler = std::make_unique<AdMobHandler>(*ads);
        // The listener is in place before init, so the handler hears of the first loads too.
        ads->setListener(handler.get());
        ads->init(AdPlugin::Mode::Test);
        frames(kLoadFrames);
    }
    void TearDown() override {
        // The plug-in holds a plain pointer to the handler, so it goes first, while its listener
        // still exists.
        ads.reset();
        DirectorFixture::TearDown();
    }
    // Frames after which a requested ad counts as loaded. The tests wait just as long after a
    // dismissal.
    static constexpr uint64_t kLoadFrames = 61;

    std::unique_ptr<AdPlugin> ads;
    std::unique_ptr<AdMobHandler> handler;
};

// Showing uses an ad up, so the placement is unavailable from then on. Closing it sends the
// dismissal, the handler asks for another ad, and the placement becomes available only after the
// full loading time.
TEST_F(AdMobHandlerTest, EveryDismissedPlacementOfTheGameIsCachedAgainAndLoadsOnceMore) {
    for (const char* name : {"full screen", "video"}) {
        ASSERT_TRUE(ads->isAvailable(name)) << name;
        ads->show(name);
        frames(1);
        EXPECT_FALSE(ads->isAvailable(name)) << name;
        ads->close(name);
        frames(1); // the dismissal reaches the handler, which asks for the next one
        EXPECT_FALSE(ads->isAvailable(name)) << name << ": loading";
        frames(kLoadFrames);
        EXPECT_TRUE(ads->isAvailable(name)) << name << ": the next one is in";
    }
}

TEST_F(AdMobHandlerTest, ADismissalOfAnotherPlacementIsNotCached) {
    ads->show("other");
    ads->close("other");
    // Twice the loading time, so that an unwanted request would have had time to finish and show
    // up.
    frames(kLoadFrames * 2);
    EXPECT_FALSE(ads->isAvailable("other"));
    // The capital F makes this a different name from "full screen".
    handler->adViewWillDismissScreen("Full screen"); // names match exactly
    handler->adViewWillDismissScreen("");
    frames(kLoadFrames * 2);
    EXPECT_FALSE(ads->isAvailable("other"));
}

TEST_F(AdMobHandlerTest, APlacementThatFailsToLoadIsHidden) {
    ads->show("banner");
    ASSERT_NE(ads->getPlaceholder("banner"), nullptr);
    // The failure is handed to the handler directly; that it hid the banner shows in the
    // placeholder being gone.
    handler->adViewDidFailToReceiveAdWithError("banner", "no fill");
    EXPECT_EQ(ads->getPlaceholder("banner"), nullptr);
}

TEST_F(AdMobHandlerTest, TheRewardTotalIsTruncatedAfterEachAddition) {
    struct Case {
        double amount;
        int32_t total;
    };
    // The fraction is lost at every step: 0 + 2.7 gives 2, 2 + 2.7 = 4.7 gives 4, and 4 + 0.9 =
    // 4.9 stays 4. Keeping fractions would make the second total 5. A negative amount lowers the
    // total: 14 - 3.5 = 10.5 gives 10.
    const Case cases[] = {{2.7, 2}, {2.7, 4}, {0.9, 4}, {10.0, 14}, {-3.5, 10}};
    for (const Case& c : cases) {
        handler->reward("video", "coins", c.amount);
        EXPECT_EQ(handler->getRewardTotal(), c.total) << c.amount;
    }
}

TEST_F(AdMobHandlerTest, TheOtherEventsChangeNothing) {
    handler->adViewDidReceiveAd("full screen");
    handler->adViewWillPresentScreen("full screen");
    handler->adViewDidDismissScreen("full screen");
    handler->adViewWillLeaveApplication("banner");
    EXPECT_TRUE(ads->isAvailable("full screen"));
    EXPECT_EQ(handler->getRewardTotal(), 0);
}

// The process's own plug-in, as the game starts it.
TEST(AdMobHandlerLaunch, LaunchInitialisesTheFrameworkForGooglePlayAndTheInterstitialIsSkippedUntilLoaded) {
    // The lines are checked at the end, so the log must not be muted while the events run.
    platform::LogOutput::setMuted(false);
    testsupport::TempDir dir;
    ASSERT_TRUE(platform::LogOutput::setFile(dir.file("log.txt")));
    platform::Scheduler::instance().clear();
    platform::Director::instance().reset();
    auto scene = platform::Scene::create();
    platform::Director::instance().runWithScene(scene);
    {
        // The test setting has to be present while initPlugins runs; the block limits it to that
        // call.
        testsupport::EnvVar setting(AdPlugin::kTestSetting, "1");
        AdMobHandler::initPlugins();
    }
    auto& framework = platform::PluginFramework::instance();
    EXPECT_TRUE(framework.isInitialized());
    EXPECT_EQ(framework.store(), PluginKeys::kStore);
    EXPECT_EQ(std::string(PluginKeys::kStore), "googleplay");
    AdMobHandler::showFullScreen(); // nothing loaded yet: skipped, and never shown later
    AdMobHandler::showBanner();
    EXPECT_EQ(framework.ads().getPlaceholder(AdMobHandler::kFullScreen), nullptr);
    // Long enough for the ads to load. A skipped full screen ad must not be kept and pop up once
    // it is ready, whereas the banner asked for early does appear.
    platform::Director::instance().runFrames(62);
    EXPECT_EQ(framework.ads().getPlaceholder(AdMobHandler::kFullScreen), nullptr);
    EXPECT_NE(framework.ads().getPlaceholder(AdMobHandler::kBanner), nullptr);
    AdMobHandler::showFullScreen();
    EXPECT_NE(framework.ads().getPlaceholder(AdMobHandler::kFullScreen), nullptr);
    framework.ads().close(AdMobHandler::kFullScreen);
    // Gives the dismissal events time to reach the handler and the log before the file is read.
    platform::Director::instance().runFrames(2);
    framework.ads().hide(AdMobHandler::kBanner);
    platform::LogOutput::setFile("");
    platform::LogOutput::setMuted(true);

    std::ifstream in(dir.file("log.txt"));
    std::stringstream log;
    log << in.rdbuf();
    for (const char* line : {"adViewDidReceiveAd banner", "adViewDidReceiveAd full screen",
                             "adViewWillPresentScreen full screen", "adViewWillDismissScreen full screen",
                             "adViewDidDismissScreen full screen"})
        EXPECT_NE(log.str().find(line), std::string::npos) << line << "\n" << log.str();
    // The application key and secret must not appear anywhere in the log text.
    EXPECT_EQ(log.str().find(PluginKeys::appKey()), std::string::npos);
    EXPECT_EQ(log.str().find(PluginKeys::appSecret()), std::string::npos);
    scene.reset();
    platform::Director::instance().reset();
    platform::Scheduler::instance().clear();
}

} // namespace
