#pragma once
// A running scene on the null back end with the UI fixture pictures on the search path,
// and a one-call touch for widget tests.
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "Utils/Log.h"

#include <gtest/gtest.h>

namespace uitest {

class UITestScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::setMuted(true);
        platform::Director::instance().reset();
        platform::FileUtils::instance().addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
        scene = platform::Scene::create();
        platform::Director::instance().runWithScene(scene);
    }
    void TearDown() override
    {
        platform::Director::instance().reset();
        Log::setMuted(false);
    }
    static void touch(platform::TouchPhase phase, float x, float y)
    {
        platform::Director::instance().dispatchTouch(phase, {x, y});
    }
    std::shared_ptr<platform::Scene> scene;
};

} // namespace uitest
