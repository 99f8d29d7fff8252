// quorlin-tool scene-demo: a small scene of the 2D platform (coloured layers, sprites,
// a rotated and a grey sprite, a nine-slice panel, labels with an outline and
// Vietnamese text, a running action), rendered to a PNG file or shown in a window.
#include "tools/quorlin-tool/DemoRunner.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Actions/EaseBackOut.h"
#include "Platform/Actions/RepeatForever.h"
#include "Platform/Actions/RotateBy.h"
#include "Platform/Actions/ScaleTo.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace platform;

namespace {

// A round piece: a disc with a darker rim, soft edge, transparent outside.
std::shared_ptr<Texture> discTexture(int size, Color3B fill, Color3B rim) {
    // The zero fill makes every pixel transparent until it is written, and the size_t cast comes
    // first so that the product is not computed in int.
    std::vector<uint8_t> px(size_t(size) * size * 4, 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Coverage falls from 1 to 0 over the last pixel of the radius, which gives the soft
            // edge. With size 80, r is 40; pixel (0, 40) has its centre about 39.5 from the
            // middle, so a is about 0.497 and its alpha byte becomes 126.
            const float a = std::clamp(r - d, 0.f, 1.f);
            // The rim is the outer fifth of the radius: for size 80, whatever lies more than 32
            // from the centre.
            const Color3B c = d > r * 0.8f ? rim : fill;
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            // The colour is multiplied by the coverage as well as the alpha, so the texture holds
            // premultiplied pixels; a half-covered edge pixel of rim red 120 stores 59.
            p[0] = uint8_t(c.r * a);
            p[1] = uint8_t(c.g * a);
            p[2] = uint8_t(c.b * a);
            p[3] = uint8_t(255 * a);
        }
    }
    return std::make_shared<Texture>(size, size, std::move(px));
}

// A framed panel picture for nine-slicing: 8-texel border, lighter centre.
std::shared_ptr<Texture> panelTexture() {
    // Three bands of 8 texels each way; the bounds 8 and 16 below must agree with the inset
    // rectangle that buildDemo passes for this picture.
    const int n = 24;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool border = x < 8 || y < 8 || x >= 16 || y >= 16;
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = border ? 120 : 240;
            p[1] = border ? 70 : 220;
            p[2] = border ? 30 : 170;
            p[3] = 255;
        }
    }
    return std::make_shared<Texture>(n, n, std::move(px));
}

// Places most things relative to the visible size, so the window has to be open before this is
// called; runSceneDemo keeps that order.
std::shared_ptr<Scene> buildDemo() {
    Director& d = Director::instance();
    const Size vs = d.getVisibleSize();
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({40, 90, 60, 255}));

    // The rectangle is the light middle of the 24-texel picture, from 8 to 16 on both axes, so the
    // dark border stays in the outer slices when the panel grows to 600 by 420.
    auto panel = Scale9Sprite::createWithTexture(panelTexture(), Rect(8, 8, 8, 8));
    panel->setContentSize({600, 420});
    panel->setPosition(vs.width / 2, vs.height / 2 + 150);
    scene->addChild(panel);

    auto red = discTexture(80, {220, 40, 30}, {120, 10, 10});
    auto black = discTexture(80, {50, 50, 60}, {10, 10, 10});
    for (int i = 0; i < 6; ++i) {
        auto s = Sprite::createWithTexture(i % 2 ? black : red);
        // Centres run from 160 to 560 in steps of 80, the width of a disc, so unscaled neighbours
        // just touch.
        s->setPosition(160 + i * 80.f, vs.height / 2 + 150);
        // The discs become siblings of the panel, in scene coordinates and one order above it.
        // This needs the panel to be in the scene already, since its parent is asked for here.
        panel->getParent()->addChild(s, 1);
        if (i == 5) s->setGrayscale(true);
        if (i == 4) s->setScale(1.4f, 0.7f);
    }

    // The source rectangle takes only the left 40 of the disc's 80 texels, showing a part of a
    // texture that other sprites use whole.
    auto half = Sprite::createWithTexture(red, Rect(0, 0, 40, 80));
    half->setPosition(vs.width / 2, 300);
    half->setRotation(30);
    scene->addChild(half);

    auto fog = LayerColor::create({0, 0, 0, 120}, vs.width, 160);
    fog->setPosition(0, vs.height - 260);
    scene->addChild(fog);

    auto title = Label::create("Quorlin scene demo", 48);
    title->setPosition(vs.width / 2, vs.height - 120);
    title->enableOutline({0, 0, 0, 255}, 3);
    scene->addChild(title, 2);

    auto vi = Label::create("Cờ tướng: Tướng, Sĩ, Tượng, Mã, Xe, Pháo, Tốt — Thắng! Hòa! Thua!", 32);
    vi->setMaxLineWidth(560);
    vi->setHorizontalAlignment(TextHAlignment::Center);
    vi->setTextColor({255, 230, 120, 255});
    vi->setPosition(vs.width / 2, vs.height / 2 - 200);
    scene->addChild(vi, 2);

    auto spin = Sprite::createWithTexture(black);
    spin->setPosition(vs.width / 2, 500);
    spin->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    // The scale is set before the action starts, so the growth runs from 0.2 to 1.2 in half a
    // second, the easing carrying it a little past 1.2 before it settles. The endless rotation
    // runs beside it on the same sprite.
    spin->setScale(0.2f);
    spin->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)));
    scene->addChild(spin);
    return scene;
}

// A window that cannot be opened ends with 1, and a nonzero code from the run is passed on; the
// summary line is printed only when a screenshot path was given.
int runSceneDemo(tool::DemoOptions options) {
    if (!tool::openDemoWindow(options)) return 1;
    if (int rc = tool::runDemoScene(buildDemo(), options, 30)) return rc;
    if (options.screenshot.empty()) return 0;
    Director& d = Director::instance();
    // The cast makes the frame count match %llu whatever integer type the director returns.
    std::printf("%s: %d x %d on the %s back end, %llu frames\n", options.screenshot.c_str(),
                d.render().width(), d.render().height(), d.backend().name(),
                static_cast<unsigned long long>(d.getTotalFrames()));
    return 0;
}

tool::Run setupSceneDemo(CLI::App& command) {
    auto options = tool::addDemoOptions(command);
    return [options] { return runSceneDemo(*options); };
}

} // namespace

QUORLIN_TOOL_COMMAND("scene-demo", "show or render the demo scene", setupSceneDemo)
