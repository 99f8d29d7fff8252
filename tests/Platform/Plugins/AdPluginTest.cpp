// The desktop ad plug-in: nothing without the test setting; with it, placements that
// load after a delay, placeholders, and the events in a real plug-in's order.
#include "Platform/Plugins/AdPlugin.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Plugins/PluginFramework.h"
#include "Platform/Scene/KeyListener.h"
#include "Platform/Scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::AdPlugin;

namespace {

// Turns each callback into one line of text, so that a single vector comparison checks the kind,
// the placement and the order of events together. The error text of a failed load is not recorded.
struct Recorder : platform::AdsListener {
    void adViewDidReceiveAd(const std::string& n) override { events.push_back("receive " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string&) override {
        events.push_back("fail " + n);
    }
    void adViewWillPresentScreen(const std::string& n) override { events.push_back("present " + n); }
    void adViewWillDismissScreen(const std::string& n) override { events.push_back("will dismiss " + n); }
    void adViewDidDismissScreen(const std::string& n) override { events.push_back("did dismiss " + n); }
    void adViewWillLeaveApplication(const std::string& n) override { events.push_back("leave " + n); }
    void reward(const std::string& n, const std::string& currency, double amount) override {
        // The cast drops the decimals, so 10.0 is written as "10".
        events.push_back("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    std::vector<std::string> events;
};

class AdPluginTest : public DirectorFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, before the plug-in is given the scheduler and a scene to
        // work with.
        DirectorFixture::SetUp();
        ads = std::make_unique<AdPlugin>(platform::Scheduler::instance());
        // The load events are later expected in the order of this list.
        ads->configure({{"banner", AdPlugin::Kind::Banner},
                        {"full screen", AdPlugin::Kind::Interstitial},
                        {"video", AdPlugin::Kind::RewardedVideo}});
        ads->setListener(&listener);
    }
    void TearDown() override {
        // The plug-in goes while the director and the scene of the base fixture are still there.
        // The listener, declared before it, outlives it too.
        ads.reset();
        DirectorFixture::TearDown();
    }
    // The load delay, in frames of 1/60 s, and one more for the events to arrive.
    static constexpr uint64_t kLoadFrames = 61;

    // Both phases are sent without a frame between them, so a test can tell what a tap does at
    // once from what arrives with the next frame.
    void tap(float x, float y) {
        director().dispatchTouch(platform::TouchPhase::Began, {x, y});
        director().dispatchTouch(platform::TouchPhase::Ended, {x, y});
    }

    Recorder listener;
    std::unique_ptr<AdPlugin> ads;
};

TEST_F(AdPluginTest, WithoutTheTestSettingNothingEverLoadsOrShows) {
    ads->init(AdPlugin::Mode::None);
    ads->cache("full screen");
    // 600 frames are ten seconds at 1/60 s, far beyond the load delay, so a load that was merely
    // late would show up.
    frames(600);
    EXPECT_TRUE(listener.events.empty());
    for (const char* name : {"banner", "full screen", "video"}) {
        EXPECT_FALSE(ads->isAvailable(name)) << name;
        // Showing a placement in this mode must add neither a node nor, after the frames below, an
        // event.
        ads->show(name);
        EXPECT_EQ(ads->getPlaceholder(name), nullptr) << name;
    }
    frames(10);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

// Just "1" and "fail" switch something on. Other text, such as "yes", an empty value and an unset
// variable all mean None.
TEST_F(AdPluginTest, TheTestSettingChoosesTheMode) {
    const std::pair<const char*, AdPlugin::Mode> cases[] = {
        {"1", AdPlugin::Mode::Test},   {"fail", AdPlugin::Mode::Fail}, {"0", AdPlugin::Mode::None},
        {"yes", AdPlugin::Mode::None}, {"", AdPlugin::Mode::None},     {nullptr, AdPlugin::Mode::None},
    };
    for (const auto& [value, mode] : cases) {
        testsupport::EnvVar setting(AdPlugin::kTestSetting, value);
        AdPlugin plugin(platform::Scheduler::instance());
        // Called without a mode, init takes it from the environment, so the variable has to be set
        // before this line.
        plugin.init();
        EXPECT_EQ(plugin.mode(), mode) << (value ? value : "unset");
    }
}

TEST_F(AdPluginTest, TestPlacementsLoadAfterTheDelayAndReportIt) {
    ads->init(AdPlugin::Mode::Test);
    // 58 frames are still short of the delay. The four below bring the total to 62, which is past
    // it.
    frames(kLoadFrames - 3);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(ads->isAvailable("full screen"));
    frames(4);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"receive banner", "receive full screen", "receive video"}));
    for (const char* name : {"banner", "full screen", "video"})
        EXPECT_TRUE(ads->isAvailable(name)) << name;
    // A name that was never configured is simply not available.
    EXPECT_FALSE(ads->isAvailable("other"));
    ads->cache("full screen"); // loaded already: no second load
    frames(kLoadFrames);
    // Still the three events from the first load: caching a loaded placement reports nothing
    // again.
    EXPECT_EQ(listener.events.size(), 3u);
}

TEST_F(AdPluginTest, AnInterstitialIsUsedUpAndATapOnItsCardReportsTheDismissalInOrder) {
    ads->init(AdPlugin::Mode::Test);
    frames(kLoadFrames);
    // Dropping the load events lets the comparisons below list just what showing and closing
    // cause.
    listener.events.clear();

    ads->show("full screen");
    // Events wait for a later frame, so a listener is not called back while its own call to show
    // is still running.
    EXPECT_TRUE(listener.events.empty()) << "no event from inside the call";
    platform::Node* card = ads->getPlaceholder("full screen");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), &scene());
    EXPECT_EQ(card->getLocalZOrder(), AdPlugin::kZOrder);
    // Showing uses the loaded ad up at once, even while its card is still on screen.
    EXPECT_FALSE(ads->isAvailable("full screen"));
    ads->show("full screen"); // shown already: nothing more
    frames(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"present full screen"}));

    tap(100, 100);
    // The card leaves the scene during the tap itself; the dismissal events follow one frame
    // later.
    EXPECT_EQ(ads->getPlaceholder("full screen"), nullptr);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    frames(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"present full screen", "will dismiss full screen",
                                                         "did dismiss full screen"}));
    // Not cached again by the plug-in itself: that is the listener's call.
    frames(kLoadFrames * 2);
    // Twice the load time has passed, so an automatic reload would have finished by now.
    EXPECT_FALSE(ads->isAvailable("full screen"));
}

TEST_F(AdPluginTest, AClosedVideoRewardsBeforeItsDismissal) {
    ads->init(AdPlugin::Mode::Test);
    frames(kLoadFrames);
    listener.events.clear();
    ads->show("video");
    frames(1);
    // Closed by a call instead of a tap. The reward must come before both dismissal events, so
    // that a listener already knows about it when the screen returns.
    ads->close("video");
    frames(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"present video", "reward video coins 10",
                                                         "will dismiss video", "did dismiss video"}));
}

// The layer behind covers the whole window and counts the touches that reach it. The same point is
// tapped twice: the first tap is used up by closing the card, the second gets through.
TEST_F(AdPluginTest, TheCardTakesEveryTouchSoNothingBehindItIsTapped) {
    int behind = 0;
    auto layer = platform::Node::create();
    layer->setContentSize(director().getWinSize());
    scene().addChild(layer);
    auto touch = platform::TouchListener::create();
    touch->onBegan = [&](platform::Touch&) {
        ++behind;
        // Returning true claims the touch, as a real button behind the card would.
        return true;
    };
    director().getEventDispatcher().addTouchListener(touch, layer.get());
    ads->init(AdPlugin::Mode::Test);
    frames(kLoadFrames);
    ads->show("full screen");
    tap(360, 640);
    EXPECT_EQ(behind, 0);
    tap(360, 640); // the card is gone: the screen gets the tap
    EXPECT_EQ(behind, 1);
}

// The listener behind counts presses and releases alike, so either half of a key stroke leaking
// through the card would show.
TEST_F(AdPluginTest, TheBackKeyClosesTheCardAndTheScreenBehindDoesNotGetIt) {
    int behind = 0;
    auto layer = platform::Node::create();
    scene().addChild(layer);
    auto keys = platform::KeyListener::create();
    keys->onPressed = [&](platform::KeyCode) { ++behind; };
    keys->onReleased = [&](platform::KeyCode) { ++behind; };
    director().getEventDispatcher().addKeyListener(keys, layer.get());
    ads->init(AdPlugin::Mode::Test);
    frames(kLoadFrames);
    listener.events.clear();
    ads->show("full screen");
    frames(1);

    // Another key is taken too, but leaves the card up.
    director().dispatchKey(platform::KeyCode::Enter, true);
    director().dispatchKey(platform::KeyCode::Enter, false);
    EXPECT_NE(ads->getPlaceholder("full screen"), nullptr);
    // The back key closes it on release, as the screens act on release.
    director().dispatchKey(platform::KeyCode::Back, true);
    // The press alone leaves the card up. Closing it here would let the release that follows reach
    // the screen behind, which would then act on it as well.
    EXPECT_NE(ads->getPlaceholder("full screen"), nullptr);
    director().dispatchKey(platform::KeyCode::Back, false);
    EXPECT_EQ(ads->getPlaceholder("full screen"), nullptr);
    // Four key events have been sent, two for each key, and the card took them all.
    EXPECT_EQ(behind, 0);
    frames(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"present full screen", "will dismiss full screen",
                                                         "did dismiss full screen"}));
    // The card is gone: the screen gets the back key again.
    director().dispatchKey(platform::KeyCode::Back, false);
    // Just a release was sent this time, hence a count of one.
    EXPECT_EQ(behind, 1);
}

TEST_F(AdPluginTest, ABannerAskedForEarlyAppearsWhenLoadedStaysOnTopAcrossScreensAndHides) {
    ads->init(AdPlugin::Mode::Test);
    // The request is remembered: nothing is visible yet, and the strip appears after loading
    // without a second call.
    ads->show("banner");
    EXPECT_EQ(ads->getPlaceholder("banner"), nullptr);
    frames(kLoadFrames);
    platform::Node* strip = ads->getPlaceholder("banner");
    ASSERT_NE(strip, nullptr);
    // Position 0 is the bottom edge, since y runs upwards in the scene, and the strip is as wide
    // as the window.
    EXPECT_EQ(strip->getPositionY(), 0.f);
    EXPECT_EQ(strip->getContentSize().width, director().getWinSize().width);
    EXPECT_EQ(strip->getContentSize().height, AdPlugin::kBannerHeight);

    auto next = platform::Scene::create();
    director().replaceScene(next);
    // Gives the director time to switch scenes and the plug-in time to move its strip.
    frames(2);
    // The pointer from before the switch is still used, so the strip has to be moved to the new
    // scene, not built again.
    EXPECT_EQ(strip->getParent(), next.get()) << "the banner follows the running scene";

    ads->hide("banner");
    EXPECT_EQ(ads->getPlaceholder("banner"), nullptr);
    // Hiding takes the node out of the scene instead of making it invisible.
    EXPECT_EQ(next->getChildrenCount(), 0u);
    ads->hide("full screen"); // a full-screen placement cannot be hidden: nothing happens
}

TEST_F(AdPluginTest, WithTheFailingSettingEveryLoadFailsAndNothingIsAvailable) {
    ads->init(AdPlugin::Mode::Fail);
    // A failed load reports after the same delay as a successful one, in the configured order.
    frames(kLoadFrames + 1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"fail banner", "fail full screen", "fail video"}));
    // Unlike the early request in the test before, a show after a failed load brings up no
    // placeholder.
    ads->show("banner");
    ads->show("full screen");
    EXPECT_EQ(ads->getPlaceholder("banner"), nullptr);
    EXPECT_EQ(ads->getPlaceholder("full screen"), nullptr);
}

TEST_F(AdPluginTest, EventsPendingWhenThePlugInGoesAreDropped) {
    ads->init(AdPlugin::Mode::Test);
    frames(kLoadFrames);
    listener.events.clear();
    // This puts a "present" event in the queue, and no frame runs before the plug-in is destroyed.
    ads->show("full screen");
    ads.reset(); // would reach a destroyed plug-in otherwise
    frames(kLoadFrames);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(scene().getChildrenCount(), 0u) << "its card went with it";
}

// Each of the first four calls breaks one rule: a key one character short, a secret one too long,
// a key with a letter that is not a hex digit, and an empty store name. None of them may leave the
// framework initialised.
TEST_F(AdPluginTest, TheFrameworkChecksTheKeysWithoutEverLoggingThem) {
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    const std::string secret = "fedcba9876543210";
    testsupport::TempDir dir;
    // Output has to be on and going to a file before the first call, or the searches below would
    // have nothing to look through.
    platform::LogOutput::setMuted(false);
    ASSERT_TRUE(platform::LogOutput::setFile(dir.file("log.txt")));
    auto& framework = platform::PluginFramework::instance();
    EXPECT_FALSE(framework.init(key.substr(1), secret, "googleplay"));
    EXPECT_FALSE(framework.init(key, secret + "0", "googleplay"));
    EXPECT_FALSE(framework.init("0123456789abcdef0123456789ABCDEg", secret, "googleplay"));
    EXPECT_FALSE(framework.init(key, secret, ""));
    EXPECT_FALSE(framework.isInitialized());
    EXPECT_TRUE(framework.init(key, secret, "googleplay"));
    EXPECT_TRUE(framework.isInitialized());
    EXPECT_EQ(framework.store(), "googleplay");
    platform::LogOutput::setFile("");
    platform::LogOutput::setMuted(true);
    std::ifstream in(dir.file("log.txt"));
    std::stringstream log;
    log << in.rdbuf();
    // Finding the store name proves that the log was written at all. Without it the three checks
    // for absence would pass on an empty file.
    EXPECT_NE(log.str().find("googleplay"), std::string::npos) << log.str();
    // Searching for the first characters, not the whole value, also catches a log line that
    // shortens the key.
    EXPECT_EQ(log.str().find(key.substr(0, 12)), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find(secret.substr(0, 8)), std::string::npos) << log.str();
    // This run of digits also occurs in the middle of the key, so it covers the shortened key
    // passed first, which no longer starts the same way.
    EXPECT_EQ(log.str().find("0123456789"), std::string::npos) << log.str();
}

} // namespace
