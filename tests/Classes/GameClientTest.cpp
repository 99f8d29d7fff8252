/*
 * Exercises the game's start-up, its stored user record and its per-frame update against the
 * process-wide singletons and the g_ handles. A global environment first points the settings at a
 * temporary folder and file lookup at the game's resources. Each test then calls init on
 * GameEngine or GameClient, works through the handles and ends with GameEngine::shutdown. The
 * native bridge, settings store, audio engine and search paths outlive a single test, so tests
 * that need a first start remove the stored record themselves, and borrowed back ends and search
 * paths are put back.
 */
#include "Classes/GameClient.h"
#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/BaseAction.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Bridge/DesktopPlatformUtils.h"
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Core/MainLoop.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The process's stored settings live in a temporary folder for this whole executable.
class DataFolder : public ::testing::Environment {
public:
    // GoogleTest runs this before the first test, so the data folder is set before any test body
    // asks for SettingsStore::instance().
    void SetUp() override {
        setenv("QUORLIN_DATA_DIR", dir.path().c_str(), 1);
        Log::setMuted(true);
        auto& files = platform::FileUtils::instance();
        files.setResourceRoot(QUORLIN_RESOURCE_DIR);
        files.setSearchPaths({"Quorlin", "Quorlin/res", "/"});
    }
    // Owned by the environment and not by a test, so the folder outlasts every test that reads or
    // writes settings in it.
    testsupport::TempDir dir;
};
// The initialiser registers the environment before main runs. It has to be on the heap because
// GoogleTest takes ownership; the variable itself is there only to make the call happen.
auto* const g_dataFolder = ::testing::AddGlobalTestEnvironment(new DataFolder);

// Opens a second store on the same path, so the answer comes from what was saved and not from the
// values the shared instance holds in memory. An absent key gives an empty string.
std::string storedRecord() {
    platform::SettingsStore fresh(platform::SettingsStore::instance().path());
    return fresh.getString(UserInfo::kStoreKey, "");
}

// Acts as main layer and as observer at once and writes every callback into one trace, so the
// order between the two sources can be compared directly.
struct Recorder : BaseLayer, Observer {
    Recorder() : BaseLayer(5) {}
    void updateByTime(float) override { trace.push_back("screen tick"); }
    void updateByAction(int32_t action, const Payload&) override {
        trace.push_back("action " + std::to_string(action));
    }
    void onNotify(const Notice& notice) override {
        trace.push_back("process " + std::to_string(std::get<std::shared_ptr<BaseAction>>(notice)->id));
    }
    std::vector<std::string> trace;
};

} // namespace

TEST(GameEngine, TheFirstStartStoresTheDeviceLanguageAndLaterStartsKeepIt) {
    platform::SettingsStore::instance().remove(UserInfo::kStoreKey); // a first start, whatever ran before
    auto& bridge = platform::NativeBridge::instance();
    // The lambda keeps only the pointer to the locale, which is enough for the string literals
    // passed below.
    const auto answer = [&bridge](const char* locale) {
        bridge.registerStaticMethod("com/platforms/PlatformUtils", "getSystemLanguage",
                                    "()Ljava/lang/String;",
                                    [locale] { return platform::NativeBridge::Value(std::string(locale)); });
    };
    answer("vi_VN");
    GameEngine::init();
    // An ASSERT, since the lines after it dereference these handles.
    ASSERT_TRUE(g_observers && g_handlerMsg && g_soundMgr && g_gameSound && g_layerMgr && g_userInfo &&
                g_logic && g_processHandler && g_animationMgr);
    // Every effect of the list is registered under its first armature.
    for (const auto& r : AnimationMgr::resource)
        EXPECT_NE(g_animationMgr->getArmatureName(r.key), "") << r.key;
    EXPECT_EQ(g_userInfo->languageGame, 0);
    // Looks at the saved record as well as the handle: init must write the chosen language out, or
    // a later start would have nothing to keep.
    EXPECT_NE(storedRecord().find("\"languageGame\":0"), std::string::npos) << storedRecord();
    EXPECT_EQ(g_logic->getGameType(), -1);
    // The localised texts of both languages are loaded.
    EXPECT_NE(LocalizedStrings::get("VI_BTN_OK"), "VI_BTN_OK");
    // A lookup that hands back its own key counts as a missing text, hence the comparison with the
    // key.
    EXPECT_NE(LocalizedStrings::get("EN_BTN_OK"), "EN_BTN_OK");

    answer("en_US");
    GameEngine::init(); // a later start: the stored language stays
    EXPECT_EQ(g_userInfo->languageGame, 0);
    bridge.clear();
    GameEngine::shutdown();
}

TEST(GameEngine, LocalisedTextsFollowTheStoredLanguage) {
    GameEngine::init();
    struct Case {
        int language;
        const char* expected;
    };
    // 0 selects the VI_ texts and 1 the EN_ texts; values outside that range, here -1 and 7, fall
    // back to EN_.
    const Case cases[] = {{0, "VI_BTN_OK"}, {1, "EN_BTN_OK"}, {-1, "EN_BTN_OK"}, {7, "EN_BTN_OK"}};
    for (const auto& c : cases) {
        g_userInfo->languageGame = c.language;
        EXPECT_EQ(LocalizedStrings::getLocalization("BTN_OK"), LocalizedStrings::get(c.expected))
            << c.language;
    }
    GameEngine::shutdown();
    EXPECT_EQ(LocalizedStrings::getLocalization("BTN_OK"),
              LocalizedStrings::get("EN_BTN_OK")); // no user record
}

TEST(GameEngine, AFirstStartTakesTheLanguageOfTheDesktopLocaleAndEnglishWithoutAPlatformSide) {
    struct Case {
        const char* lang;
        bool desktopSide;
        int expected;
    };
    // The third row repeats the Vietnamese locale of the first but registers no platform methods,
    // so 1 there comes from the missing answer and not from the locale.
    const Case cases[] = {{"vi_VN.UTF-8", true, 0}, {"C", true, 1}, {"vi_VN.UTF-8", false, 1}};
    auto& bridge = platform::NativeBridge::instance();
    for (const Case& c : cases) {
        // LC_ALL and LC_MESSAGES outrank LANG under POSIX, so a value set on the test machine
        // would otherwise decide the result.
        testsupport::EnvVar lcAll("LC_ALL", nullptr);
        testsupport::EnvVar lcMessages("LC_MESSAGES", nullptr);
        testsupport::EnvVar lang("LANG", c.lang);
        bridge.clear();
        if (c.desktopSide) platform::DesktopPlatformUtils::registerMethods(bridge);
        // Without this the language stored by the previous row would be kept and the new locale
        // would not be asked for.
        platform::SettingsStore::instance().remove(UserInfo::kStoreKey);
        GameEngine::init();
        EXPECT_EQ(g_userInfo->languageGame, c.expected)
            << c.lang << (c.desktopSide ? "" : " without a platform side");
        const std::string stored = "\"languageGame\":" + std::to_string(c.expected);
        EXPECT_NE(storedRecord().find(stored), std::string::npos) << storedRecord();
    }
    bridge.clear();
    GameEngine::shutdown();
}

TEST(GameEngine, TheGameSoundsFollowTheSwitchesOfTheUserRecord) {
    auto owned = std::make_unique<platform::NullAudioBackend>();
    // A plain pointer taken before ownership moves to the audio engine. It is good only until
    // setBackend(nullptr) below, so every check on it comes before that call.
    const platform::NullAudioBackend* silent = owned.get();
    platform::AudioEngine::instance().setBackend(std::move(owned));
    testsupport::TempDir sounds; // any bytes do for the silent back end
    sounds.write("sound/Catapult.mp3", "catapult");
    sounds.write("sound/music/ChineseChess.mp3", "music");
    auto& files = platform::FileUtils::instance();
    // A copy, needed to put the shared search paths back before the temporary sound folder
    // disappears.
    const auto paths = files.searchPaths();
    files.addSearchPath(sounds.path(), true);
    GameEngine::init();
    g_userInfo->enableSound = 0;
    g_userInfo->enableMusic = 0;
    g_gameSound->playEffectSound(GameSound::kButtonClick);
    g_gameSound->playChessSound(5, 2);
    g_gameSound->playMusic();
    EXPECT_TRUE(silent->effectsPlayed().empty());
    EXPECT_TRUE(silent->musicPlayed().empty());
    g_userInfo->enableSound = 1;
    g_userInfo->enableMusic = 1;
    g_gameSound->playChessSound(5, 2);
    g_gameSound->playMusic();
    // Exactly one effect, although two chess sounds were asked for: the request made while the
    // switch was off was dropped, not held back for later.
    ASSERT_EQ(silent->effectsPlayed().size(), 1u);
    EXPECT_NE(silent->effectsPlayed().front().key.find("sound/Catapult.mp3"), std::string::npos);
    EXPECT_EQ(silent->musicPlayed().size(), 1u);
    platform::AudioEngine::instance().setBackend(nullptr);
    files.setSearchPaths(paths);
    GameEngine::shutdown();
}

TEST(GameClient, EachFrameRunsTheQueueTheProcessesTheControllerAndTheScreenInOrder) {
    // Declared before the client and so destroyed after it, because the client takes its tick off
    // this scheduler when it is destroyed.
    platform::Scheduler scheduler;
    platform::MainLoop loop(scheduler);
    loop.useFixedStep(GameClient::kUpdateInterval);
    GameClient client(&scheduler);
    client.update(0.1f); // not initialised yet: nothing, and no crash without managers
    client.init();
    client.init(); // once only
    ASSERT_TRUE(client.isInitialized());

    Recorder screen;
    g_layerMgr->setMainLayer(&screen);
    // The screen lives on the stack, so the shared pointer gets a deleter that does nothing.
    auto observer = std::shared_ptr<Recorder>(&screen, [](Recorder*) {});
    g_observers->addObserver(1, observer);
    // Posted before the first tick: delivered on the first tick, not before.
    g_handlerMsg->addMessage(1003);
    // Due one millisecond after three steps. The checks below find it absent after 1 + 3 frames
    // and present once after two more, so it may arrive on frame 5 or 6.
    g_handlerMsg->addMessage(1004, {}, 3 * GameClient::kUpdateInterval + 0.001f);
    g_processHandler->addProcessQueue(7, 0.f, {});
    EXPECT_TRUE(screen.trace.empty());

    loop.runFrames(1);
    EXPECT_EQ(screen.trace, (std::vector<std::string>{"action 1003", "process 7", "screen tick"}));

    // In the background no frame runs: the delayed message stands still.
    loop.pause();
    loop.runFrames(100);
    EXPECT_EQ(screen.trace.size(), 3u);
    loop.resume();
    loop.runFrames(3);
    EXPECT_EQ(screen.trace.back(), "screen tick");
    EXPECT_EQ(std::count(screen.trace.begin(), screen.trace.end(), "action 1004"), 0);
    loop.runFrames(2);
    EXPECT_EQ(std::count(screen.trace.begin(), screen.trace.end(), "action 1004"), 1);
    // 1 + 3 + 2 frames give 6 ticks. The 100 paused frames add none, and the second init did not
    // schedule a second tick.
    EXPECT_EQ(std::count(screen.trace.begin(), screen.trace.end(), "screen tick"), 6); // one per frame

    // The manager was given a plain pointer to a stack object, so it must let go before that
    // object is destroyed.
    g_layerMgr->setMainLayer(nullptr);
    GameEngine::shutdown();
}

TEST(GameClient, DestroyingTheRootObjectStopsItsTick) {
    platform::Scheduler scheduler;
    // Serves only as an identity to look up in the scheduler; it is not dereferenced after the
    // client is gone.
    const void* key = nullptr;
    {
        GameClient client(&scheduler);
        client.init();
        key = &client;
        EXPECT_TRUE(scheduler.isScheduled(key, "update"));
    }
    EXPECT_FALSE(scheduler.isScheduled(key, "update"));
    scheduler.tick(GameClient::kUpdateInterval); // would reach a dead object otherwise
    EXPECT_EQ(scheduler.ticks(), 1u);
    GameEngine::shutdown();
}
