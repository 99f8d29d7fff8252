// CPU cost of one frame for a scene of 200 sprites and 20 labels: update alone
// (scheduler, actions of every node, fade), and update plus software rendering of the
// 720 x 1280 frame on the null back end.
#include "BaseCode/Utils/Log.h"
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/RepeatForever.h"
#include "Platform/Actions/RotateBy.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

// A 64 x 64 round piece with soft edges (blended, like the game's pieces).
std::shared_ptr<Texture> pieceTexture() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f);
            const float a = std::clamp(32.f - d, 0.f, 1.f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = uint8_t(200 * a);
            p[1] = uint8_t(60 * a);
            p[2] = uint8_t(40 * a);
            p[3] = uint8_t(255 * a);
        }
    return std::make_shared<Texture>(n, n, std::move(px));
}

// 200 sprites spread over the screen, half of them moving back and forth, a tenth
// turning, and 20 labels; the background a solid layer.
void buildScene() {
    Log::setMuted(true);
    Director& d = Director::instance();
    d.reset();
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 80, 50, 255}));
    auto tex = pieceTexture();
    for (int i = 0; i < 200; ++i) {
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(40.f + float(i % 10) * 70.f, 60.f + float(i / 10) * 60.f);
        if (i % 2 == 0)
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, {20.f, 0.f}), MoveBy::create(0.5f, {-20.f, 0.f}))));
        if (i % 10 == 0) s->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        scene->addChild(s, i % 3);
    }
    for (int i = 0; i < 20; ++i) {
        auto l = Label::create("Label " + std::to_string(i) + ": Cờ tướng", 28);
        l->enableOutline({0, 0, 0, 255}, 2);
        l->setPosition(360.f, 40.f + float(i) * 62.f);
        scene->addChild(l, 5);
    }
    d.runWithScene(scene);
}

void BM_FrameUpdate(benchmark::State& state) {
    buildScene();
    Director& d = Director::instance();
    for (auto _ : state)
        d.frame(1.f / 60.f);
    d.reset();
    Scheduler::instance().clear();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndRender(benchmark::State& state) {
    buildScene();
    Director& d = Director::instance();
    for (auto _ : state) {
        d.frame(1.f / 60.f);
        benchmark::DoNotOptimize(d.render().pixels());
    }
    d.reset();
    Scheduler::instance().clear();
}
BENCHMARK(BM_FrameUpdateAndRender)->Unit(benchmark::kMicrosecond);

} // namespace
