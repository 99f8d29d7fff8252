#pragma once
// A GoogleTest fixture for scene-graph tests: a fresh Director on the null back end
// (720 x 1280 frame, fixed 1/60 s frames), an empty scheduler, and a running scene.
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class DirectorFixture : public ::testing::Test {
public:
    // A texture of one colour (straight RGBA given, stored premultiplied).
    static std::shared_ptr<platform::Texture> solidTexture(int w, int h, platform::Color4B c) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = uint8_t(c.r * c.a / 255);
            px[i + 1] = uint8_t(c.g * c.a / 255);
            px[i + 2] = uint8_t(c.b * c.a / 255);
            px[i + 3] = c.a;
        }
        return std::make_shared<platform::Texture>(w, h, std::move(px));
    }

protected:
    void SetUp() override {
        platform::LogOutput::setMuted(true);
        platform::Scheduler::instance().clear();
        platform::Director::instance().reset();
        scene_ = platform::Scene::create();
        platform::Director::instance().runWithScene(scene_);
    }

    void TearDown() override {
        scene_.reset();
        platform::Director::instance().reset();
        platform::Scheduler::instance().clear();
    }

    platform::Director& director() { return platform::Director::instance(); }
    platform::Scene& scene() { return *scene_; }
    void frames(uint64_t n) { director().runFrames(n); }

    std::shared_ptr<platform::Scene> scene_;
};
