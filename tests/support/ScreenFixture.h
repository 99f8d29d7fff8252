#pragma once
// A GoogleTest fixture for the game's screens and dialogs: the real start-up (the root
// object's init, so every screen is registered and the user record, the controller
// and the sounds exist) over a fresh Director on the null back end, with the game's
// resources on the search path and a user record of its own for each test. The message
// queue's timer follows the frames (1/60 s each), so delayed actions are as repeatable
// as the frames.
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameResourcePaths.h"
#include "tests/support/TempDir.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/ProcessHandler.h"
#include "BaseCode/BaseMessage/Subject.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Sound/SoundMgr.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GameClient.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Bridge/DesktopPlatformUtils.h"
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Files/SettingsStore.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/TaskPool.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScreenFixture : public DirectorFixture {
protected:
    void SetUp() override {
        static TempDir data; // the stored settings of this test executable
        setenv("QUORLIN_DATA_DIR", data.path().c_str(), 1);
        DirectorFixture::SetUp();
        resources_.emplace(QUORLIN_RESOURCE_DIR);
        platform::SettingsStore::instance().remove(UserInfo::kStoreKey);
        platform::DesktopPlatformUtils::registerMethods(platform::NativeBridge::instance());
        // The root object's start: the managers, and the per-frame tick that delivers
        // the queued messages and the timeouts.
        g_game = GameClient::create();
        g_game->init();
        const int64_t frameNs = 16666667;
        g_handlerMsg->timer().setClock(
            [frameNs] { return int64_t(platform::Director::instance().getTotalFrames()) * frameNs; });
        g_handlerMsg->timer().start();
    }

    void TearDown() override {
        platform::TaskPool::instance().waitIdle();
        // The screens leave before the managers they use.
        scene_.reset();
        director().reset();
        g_game.reset();
        GameEngine::shutdown();
        BaseLayer::setEffectPlayer({});
        resources_.reset();
        DirectorFixture::TearDown();
    }

    // Frames (with the background tasks of each finished before it) until `done` holds,
    // at most `maxFrames`; whether it holds.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::TaskPool::instance().waitIdle();
            frames(1);
        }
        return done();
    }
    // Frames for `seconds` of game time.
    void runSeconds(float seconds) { frames(uint64_t(seconds * 60.f + 0.5f)); }

    // Makes screen `id` the main layer and runs until the scene fade has ended.
    BaseLayer* openScreen(int32_t id) {
        BaseLayer* layer = g_layerMgr->replaceScene(id);
        EXPECT_NE(layer, nullptr) << id;
        runSeconds(0.7f);
        return layer;
    }

    // A tap at the centre of `node`: pressed on one frame, released on the next.
    void tap(const platform::Node* node) {
        ASSERT_NE(node, nullptr);
        const platform::Vec2 at = centreOf(node);
        director().dispatchTouch(platform::TouchPhase::Began, at);
        frames(1);
        director().dispatchTouch(platform::TouchPhase::Ended, at);
        frames(1);
    }
    static platform::Vec2 centreOf(const platform::Node* node) {
        const platform::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }

    // The layers of `id` anywhere in the running scene, in pre-order.
    static std::vector<BaseLayer*> layersOf(int32_t id) {
        std::vector<BaseLayer*> found;
        std::function<void(platform::Node*)> walk = [&](platform::Node* node) {
            for (const auto& child : node->getChildren()) {
                if (auto* layer = dynamic_cast<BaseLayer*>(child.get()); layer && layer->getLayerId() == id)
                    found.push_back(layer);
                walk(child.get());
            }
        };
        if (auto* scene = platform::Director::instance().getRunningScene()) walk(scene);
        return found;
    }

    // The stored user record, read back from its file.
    static std::string storedRecord() {
        platform::SettingsStore fresh(platform::SettingsStore::instance().path());
        return fresh.getString(UserInfo::kStoreKey, "");
    }

private:
    std::optional<GameResourcePaths> resources_;
};

} // namespace testsupport
