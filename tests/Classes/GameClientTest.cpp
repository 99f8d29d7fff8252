#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/BaseAction.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameClient.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "Platform/Core/MainLoop.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "BaseCode/Utils/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The process's stored settings live in a temporary folder for this whole executable.
class DataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QUORLIN_DATA_DIR", dir.path().c_str(), 1);
        Log::setMuted(true);
        auto& files = platform::FileUtils::instance();
        files.setResourceRoot(QUORLIN_RESOURCE_DIR);
        files.setSearchPaths({"Quorlin", "Quorlin/res", "/"});
    }
    testsupport::TempDir dir;
};
auto* const g_dataFolder = ::testing::AddGlobalTestEnvironment(new DataFolder);

void resetHandles() {
    g_processHandler.reset();
    g_logic.reset();
    g_userInfo.reset();
    g_layerMgr.reset();
    g_network.reset();
    g_handlerMsg.reset();
    g_observers.reset();
}

std::string storedRecord() {
    platform::SettingsStore fresh(platform::SettingsStore::instance().path());
    return fresh.getString(UserInfo::kStoreKey, "");
}

struct Recorder : BaseLayer, Observer {
    Recorder() : BaseLayer(5) {}
    void updateByTime(float) override { trace.push_back("screen tick"); }
    void updateByAction(int32_t action, const Payload&) override { trace.push_back("action " + std::to_string(action)); }
    void onNotify(const Payload& p) override {
        trace.push_back("process " + std::to_string(std::static_pointer_cast<BaseAction>(p)->id));
    }
    std::vector<std::string> trace;
};

} // namespace

TEST(GameEngine, TheFirstStartStoresTheDeviceLanguageAndLaterStartsKeepIt) {
    platform::SettingsStore::instance().remove(UserInfo::kStoreKey);  // a first start, whatever ran before
    GameEngine::setSystemLanguageSource([] { return 0; });
    GameEngine::init();
    ASSERT_TRUE(g_observers && g_handlerMsg && g_layerMgr && g_userInfo && g_logic && g_processHandler);
    EXPECT_EQ(g_userInfo->languageGame, 0);
    EXPECT_NE(storedRecord().find("\"languageGame\":0"), std::string::npos) << storedRecord();
    EXPECT_EQ(g_logic->getGameType(), -1);
    // The localised texts of both languages are loaded.
    EXPECT_NE(LocalizedStrings::get("VI_BTN_OK"), "VI_BTN_OK");
    EXPECT_NE(LocalizedStrings::get("EN_BTN_OK"), "EN_BTN_OK");

    GameEngine::setSystemLanguageSource([] { return 1; });
    GameEngine::init();  // a later start: the stored language stays
    EXPECT_EQ(g_userInfo->languageGame, 0);
    GameEngine::setSystemLanguageSource(nullptr);
    resetHandles();
}

TEST(GameEngine, LocalisedTextsFollowTheStoredLanguage) {
    GameEngine::init();
    struct Case { int language; const char* expected; };
    const Case cases[] = {{0, "VI_BTN_OK"}, {1, "EN_BTN_OK"}, {-1, "EN_BTN_OK"}, {7, "EN_BTN_OK"}};
    for (const auto& c : cases) {
        g_userInfo->languageGame = c.language;
        EXPECT_EQ(LocalizedStrings::getLocalization("BTN_OK"), LocalizedStrings::get(c.expected)) << c.language;
    }
    resetHandles();
    EXPECT_EQ(LocalizedStrings::getLocalization("BTN_OK"), LocalizedStrings::get("EN_BTN_OK"));  // no user record
}

TEST(GameEngine, TheDeviceLanguageIsVietnameseOnlyForViVN) {
    struct Case { const char* lcAll; const char* lang; int expected; };
    const Case cases[] = {
        {nullptr, "vi_VN.UTF-8", 0}, {nullptr, "vi_VN", 0}, {"vi_VN@latin", "en_GB.UTF-8", 0},
        {nullptr, "vi", 1},          {nullptr, "en_US.UTF-8", 1}, {"", "C", 1}, {nullptr, nullptr, 1},
    };
    for (const auto& c : cases) {
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(GameEngine::getSystemLanguage(), c.expected) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    unsetenv("LC_ALL");
}

TEST(GameClient, EachFrameRunsTheQueueTheProcessesTheControllerAndTheScreenInOrder) {
    platform::Scheduler scheduler;
    platform::MainLoop loop(scheduler);
    loop.useFixedStep(GameClient::kUpdateInterval);
    GameClient client(&scheduler);
    client.update(0.1f);  // not initialised yet: nothing, and no crash without managers
    client.init();
    client.init();  // once only
    ASSERT_TRUE(client.isInitialized());

    Recorder screen;
    g_layerMgr->setMainLayer(&screen);
    auto observer = std::shared_ptr<Recorder>(&screen, [](Recorder*) {});
    g_observers->addObserver(1, observer);
    // Posted before the first tick: delivered on the first tick, not before.
    g_handlerMsg->addMessage(1003);
    g_handlerMsg->addMessage(1004, 3 * GameClient::kUpdateInterval + 0.001f, nullptr);
    g_processHandler->addProcessQueue(7, 0.f, nullptr);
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
    EXPECT_EQ(std::count(screen.trace.begin(), screen.trace.end(), "screen tick"), 6);  // one per frame

    g_layerMgr->setMainLayer(nullptr);
    resetHandles();
}

TEST(GameClient, DestroyingTheRootObjectStopsItsTick) {
    platform::Scheduler scheduler;
    const void* key = nullptr;
    {
        GameClient client(&scheduler);
        client.init();
        key = &client;
        EXPECT_TRUE(scheduler.isScheduled(key, "update"));
    }
    EXPECT_FALSE(scheduler.isScheduled(key, "update"));
    scheduler.tick(GameClient::kUpdateInterval);  // would reach a dead object otherwise
    EXPECT_EQ(scheduler.ticks(), 1u);
    resetHandles();
}
