// The SDL renderer's canvas against the software canvas: the same scene drawn by both
// gives the same picture within a small tolerance (SDL's own software renderer stands in
// for the graphics card, so no display is needed), textures are uploaded once, clips
// hold, and frames read back whole.
#include "tests/support/DirectorFixture.h"

#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "Platform/Scene/Sprite.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace platform;

namespace {

// A round piece with a soft rim, like the game's discs.
std::shared_ptr<Texture> disc(int n, Color4B fill) {
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f);
            const float a = std::clamp(n / 2.f - d, 0.f, 1.f) * fill.a / 255.f;
            const float shade = 0.6f + 0.4f * float(y) / float(n);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = uint8_t(fill.r * shade * a);
            p[1] = uint8_t(fill.g * shade * a);
            p[2] = uint8_t(fill.b * shade * a);
            p[3] = uint8_t(255 * a);
        }
    return std::make_shared<Texture>(n, n, std::move(px));
}

// A scene with what the screens use: solid layers, a translucent fog, a nine-slice
// panel, sprites scaled, rotated, cut from part of a texture, faded and grey, and
// outlined Vietnamese text.
std::shared_ptr<Scene> demoScene() {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({40, 90, 60, 255}));
    auto panel = Scale9Sprite::createWithTexture(DirectorFixture::solidTexture(24, 24, {200, 160, 90, 255}),
                                                 Rect(8, 8, 8, 8));
    panel->setContentSize({600, 420});
    panel->setPosition(360, 790);
    scene->addChild(panel);
    auto red = disc(80, {220, 40, 30, 255});
    auto black = disc(80, {50, 50, 60, 255});
    for (int i = 0; i < 6; ++i) {
        auto s = Sprite::createWithTexture(i % 2 ? black : red);
        s->setPosition(160 + i * 80.f, 790);
        if (i == 3) s->setOpacity(128);
        if (i == 4) s->setScale(1.4f, 0.7f);
        if (i == 5) s->setGrayscale(true);
        scene->addChild(s, 1);
    }
    auto half = Sprite::createWithTexture(red, Rect(0, 0, 40, 80));
    half->setPosition(360, 300);
    half->setRotation(30);
    scene->addChild(half);
    auto fog = LayerColor::create({0, 0, 0, 120}, 720, 160);
    fog->setPosition(0, 1020);
    scene->addChild(fog);
    auto title = Label::create("Cờ tướng — Thắng! Hòa! Thua!", 44);
    title->setPosition(360, 1100);
    title->enableOutline({0, 0, 0, 255}, 3);
    scene->addChild(title, 2);
    return scene;
}

struct Difference {
    double meanAbs = 0;     // per channel, 0-255
    double farFraction = 0; // pixels with a channel off by more than 48
};

Difference compare(const Canvas& a, const Canvas& b) {
    const uint8_t* p = a.pixels();
    std::vector<uint8_t> copy(p, p + size_t(a.width()) * a.height() * 4);
    const uint8_t* q = b.pixels();
    double sum = 0;
    size_t far = 0;
    const size_t n = size_t(a.width()) * a.height();
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(copy[i * 4 + c]) - int(q[i * 4 + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > 48) ++far;
    }
    return {sum / double(n * 3), double(far) / double(n)};
}

// SDL's software renderer on a surface of its own: no display, no video subsystem.
class SdlCanvasTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        DirectorFixture::TearDown();
    }
    static void draw(Canvas& canvas, Scene& scene) {
        canvas.setViewTransform({1.f, 0.f, 0.f, -1.f, 0.f, float(canvas.height())});
        canvas.clear({0, 0, 0, 255});
        scene.visit(canvas, Transform::identity(), {255, 255, 255, 255});
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace

TEST_F(SdlCanvasTest, DrawsTheSceneAsTheSoftwareCanvasDoes) {
    auto scene = demoScene();
    SoftwareCanvas soft(720, 1280);
    SdlCanvas sdl(renderer_, 720, 1280);
    ASSERT_TRUE(sdl.isValid());
    draw(soft, *scene);
    draw(sdl, *scene);
    const Difference d = compare(soft, sdl);
    EXPECT_LT(d.meanAbs, 2.0);
    EXPECT_LT(d.farFraction, 0.01);
    // The two are not trivially equal: an empty frame is far from the scene.
    SoftwareCanvas blank(720, 1280);
    blank.clear({0, 0, 0, 255});
    EXPECT_GT(compare(soft, blank).meanAbs, 20.0);
}

TEST_F(SdlCanvasTest, EachTextureIsUploadedOnceAndItsGreyCopyOnce) {
    auto scene = demoScene();
    SdlCanvas sdl(renderer_, 720, 1280);
    draw(sdl, *scene);
    const size_t first = sdl.uploadCount();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 3; ++i) {
        draw(sdl, *scene);
        sdl.present();
    }
    EXPECT_EQ(sdl.uploadCount(), first);
    // A new texture (a changed picture) is uploaded; the old one is freed once unused.
    auto changed = Sprite::createWithTexture(disc(40, {0, 0, 255, 255}));
    changed->setPosition(100, 100);
    scene->addChild(changed);
    draw(sdl, *scene);
    EXPECT_EQ(sdl.uploadCount(), first + 1);
    const size_t kept = sdl.keptTextures();
    changed->removeFromParent();
    for (int i = 0; i < 600; ++i)
        sdl.present();
    EXPECT_LT(sdl.keptTextures(), kept);
}

TEST_F(SdlCanvasTest, NestedClipsIntersectAndAnEmptyClipDrawsNothing) {
    SdlCanvas sdl(renderer_, 100, 100);
    SoftwareCanvas soft(100, 100);
    for (Canvas* c : {static_cast<Canvas*>(&sdl), static_cast<Canvas*>(&soft)}) {
        c->clear({0, 0, 0, 255});
        c->pushClip({10, 10, 50, 50});
        c->pushClip({30, 30, 50, 50}); // together: 30..60
        c->fillRect(Transform::identity(), {100, 100}, {255, 0, 0, 255});
        c->pushClip({80, 80, 10, 10}); // outside the outer clips: empty
        c->fillRect(Transform::identity(), {100, 100}, {0, 255, 0, 255});
        c->popClip();
        c->popClip();
        c->popClip();
    }
    const uint8_t* p = sdl.pixels();
    auto at = [&](int x, int yUp) { return p + (size_t(99 - yUp) * 100 + x) * 4; };
    EXPECT_EQ(at(45, 45)[0], 255);
    EXPECT_EQ(at(45, 45)[1], 0);
    EXPECT_EQ(at(20, 20)[0], 0);
    EXPECT_EQ(at(70, 70)[0], 0);
    EXPECT_LT(compare(soft, sdl).meanAbs, 0.5);
}

TEST_F(SdlCanvasTest, AResizedFrameReadsBackWhole) {
    SdlCanvas sdl(renderer_, 100, 100);
    sdl.resize(64, 32);
    ASSERT_TRUE(sdl.isValid());
    sdl.clear({10, 20, 30, 255});
    const Image image = sdl.toImage();
    ASSERT_EQ(image.width(), 64);
    ASSERT_EQ(image.height(), 32);
    EXPECT_EQ(image.rgba()[(31 * 64 + 63) * 4 + 2], 30);
}
