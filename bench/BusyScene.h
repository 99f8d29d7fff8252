#pragma once
// The benchmarks' busy scene: 200 soft-edged round pieces spread over the 720 x 1280
// screen and 20 outlined labels on a solid background. Moving, half the pieces slide back
// and forth and a tenth turn; still, that tenth stands turned.
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/RepeatForever.h"
#include "Platform/Actions/RotateBy.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A 64 x 64 round piece with soft edges (blended, like the game's pieces).
inline std::shared_ptr<platform::Texture> pieceTexture() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = std::clamp(32.f - std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f), 0.f, 1.f);
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = uint8_t(200 * a);
            p[1] = uint8_t(60 * a);
            p[2] = uint8_t(40 * a);
            p[3] = uint8_t(255 * a);
        }
    return std::make_shared<platform::Texture>(n, n, std::move(px));
}

inline std::shared_ptr<platform::Scene> busyScene(bool moving) {
    using namespace platform;
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 80, 50, 255}, 720, 1280));
    auto tex = pieceTexture();
    for (int i = 0; i < 200; ++i) {
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(40.f + float(i % 10) * 70.f, 60.f + float(i / 10) * 60.f);
        if (moving && i % 2 == 0)
            s->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, {20.f, 0.f}), MoveBy::create(0.5f, {-20.f, 0.f}))));
        if (i % 10 == 0) {
            if (moving)
                s->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
            else
                s->setRotation(float(i));
        }
        scene->addChild(s, i % 3);
    }
    for (int i = 0; i < 20; ++i) {
        auto l = Label::create("Label " + std::to_string(i) + ": Cờ tướng", 28);
        l->enableOutline({0, 0, 0, 255}, 2);
        l->setPosition(360.f, 40.f + float(i) * 62.f);
        scene->addChild(l, 5);
    }
    return scene;
}

} // namespace bench
