// The application entry: the launch sequence on the null back ends, the content scale,
// and going to the background and back.
#include "Classes/AppEntry.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Resources/EncryptManager.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GameClient.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void sendToDirector(platform::InputEvent::Kind kind) {
    platform::InputEvent e;
    e.kind = kind;
    platform::Director::instance().handleInput(e);
}

TEST(AppEntry, TheContentScaleIsTheLargerRatioAndTheWidthRatioWhenEqual) {
    struct Case {
        platform::Size window;
        float factor;
    };
    const Case cases[] = {
        {{720.f, 1440.f}, 1.125f}, // a 1:2 screen at fixed width
        {{720.f, 1280.f}, 1.f},    // 9:16: both ratios are 1
        {{900.f, 1280.f}, 1.25f},  // wider than the design
        {{720.f, 1040.f}, 1.f},    // shorter than the design
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AppEntry::contentScaleFor(c.window), c.factor)
            << c.window.width << " x " << c.window.height;
}

TEST(AppEntry, LaunchSetsUpTheViewThePathsAndTheRootObjectThenPausesInTheBackground) {
    auto& files = platform::FileUtils::instance();
    auto& director = platform::Director::instance();
    auto& audio = platform::AudioEngine::instance();
    director.reset();
    const auto paths = files.searchPaths();
    files.setSearchPaths({});
    testsupport::TempDir dir;
    dir.write("tune.ogg", "noise"); // any bytes do for the silent back end
    EncryptManager::getInstance().setEnabledEncrypto(false);
    LocalizedStrings::reset();
    {
        AppEntry app({"null", "null"});
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_FALSE(app.hasWindow());
        EXPECT_STREQ(director.backend().name(), "null");
        EXPECT_EQ(static_cast<platform::NullVideo&>(director.backend()).title(), "Quorlin");
        EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.f / 60.f);
        EXPECT_EQ(director.getDesignResolution().width, 720.f);
        EXPECT_EQ(director.getResolutionPolicy(), platform::ResolutionPolicy::FixedWidth);
        EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.f);
        // Appended in this order (start-up puts the writable folder in front).
        std::vector<std::string> searched = files.searchPaths();
        ASSERT_GE(searched.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(searched.end() - 3, searched.end()),
                  (std::vector<std::string>{"Quorlin", "Quorlin/res", "/"}));
        ASSERT_NE(g_game, nullptr);
        EXPECT_TRUE(g_game->isInitialized());
        EXPECT_TRUE(EncryptManager::getInstance().isEnabled());
        ASSERT_NE(g_userInfo, nullptr);
        EXPECT_NE(g_userInfo->languageGame, -1) << "the language is settled before the first screen";
        ASSERT_NE(g_layerMgr, nullptr);
        // The search paths were in place before the managers read their files.
        EXPECT_NE(LocalizedStrings::get("EN_ASK_QUIT_GAME"), "");

        files.addSearchPath(dir.path());
        ASSERT_TRUE(audio.playBackgroundMusic("tune.ogg"));
        sendToDirector(platform::InputEvent::Kind::Background);
        EXPECT_FALSE(director.isAnimating());
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        sendToDirector(platform::InputEvent::Kind::Foreground);
        EXPECT_TRUE(director.isAnimating());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.stopBackgroundMusic(true);
    }
    // The entry object is gone with the root object: the Director handles the
    // background itself again.
    EXPECT_EQ(g_game, nullptr);
    sendToDirector(platform::InputEvent::Kind::Background);
    EXPECT_FALSE(director.isAnimating());

    EncryptManager::getInstance().setEnabledEncrypto(false);
    files.setSearchPaths(paths);
    director.reset();
    g_network.reset();
}

} // namespace
