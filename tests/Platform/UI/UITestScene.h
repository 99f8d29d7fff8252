#pragma once
// The scene-graph fixture with the test pictures of tests/fixtures on the search path,
// and a one-call touch for widget tests.
#include "Platform/Files/FileUtils.h"
#include "tests/support/DirectorFixture.h"

namespace uitest {

class UITestScene : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::FileUtils::instance().addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
        scene = scene_;
    }
    void TearDown() override {
        scene.reset();
        DirectorFixture::TearDown();
        platform::LogOutput::setMuted(false);
    }
    static void touch(platform::TouchPhase phase, float x, float y) {
        platform::Director::instance().dispatchTouch(phase, {x, y});
    }
    std::shared_ptr<platform::Scene> scene;
};

} // namespace uitest
