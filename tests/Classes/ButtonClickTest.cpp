// Start-up gives the layers their click sound through the game sounds, so the sound
// switch of the user's settings decides whether a button clicks.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Network/IceNetwork.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

namespace {

// Runs the real start-up against a back end that records what it is asked to play, then clicks the
// same button with the sound setting on and off. The recorded list is the only evidence used.
TEST(ButtonClick, AReleasedButtonClicksThroughTheGameSoundsOnlyWithSoundOn) {
    auto& files = platform::FileUtils::instance();
    auto& director = platform::Director::instance();
    const auto paths = files.searchPaths();
    director.reset();
    files.addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
    auto silent = std::make_unique<platform::NullAudioBackend>();
    // The audio engine takes ownership two lines down, so this pointer is how the test still
    // reaches the back end. It must not be used once setBackend(nullptr) has replaced it.
    platform::NullAudioBackend* played = silent.get();
    platform::AudioEngine::instance().setBackend(std::move(silent));
    GameEngine::init();

    auto scene = platform::Scene::create();
    auto layer = BaseLayer::create(4, "gui/layer.csb");
    ASSERT_NE(layer, nullptr);
    platform::Button* button = layer->getButton(1);
    scene->addChild(layer);
    director.runWithScene(scene);
    const platform::Size size = button->getContentSize();
    // Touches are dispatched in world coordinates, while the content size is in the button's own.
    const platform::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    auto click = [&] {
        director.dispatchTouch(platform::TouchPhase::Began, centre);
        director.dispatchTouch(platform::TouchPhase::Ended, centre);
    };

    g_userInfo->enableSound = 1;
    click();
    // Must stop here on a miss, since the next line reads the first entry.
    ASSERT_EQ(played->effectsPlayed().size(), 1u);
    EXPECT_NE(played->effectsPlayed()[0].key.find("sound/ButtonClick.mp3"), std::string::npos);
    g_userInfo->enableSound = 0;
    click();
    // The list is not cleared between the clicks, so a silent second click leaves it at one.
    EXPECT_EQ(played->effectsPlayed().size(), 1u) << "sound switched off";

    director.reset();
    platform::AudioEngine::instance().setBackend(nullptr);
    files.setSearchPaths(paths);
    g_network.reset();
}

} // namespace
