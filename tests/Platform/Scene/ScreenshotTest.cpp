// A small scene rendered by the null back end to a PNG file, checked by pixel
// statistics: sprites, a frame of a texture, a grey sprite, a nine-slice panel and a
// label.
#include "tests/support/DirectorFixture.h"

#include "Platform/Scene/Image.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Sprite.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;

namespace {

class Screenshot : public DirectorFixture {
protected:
    static int count(const Image& img, Rect pixels, bool (*pred)(const uint8_t*)) {
        int n = 0;
        for (int y = int(pixels.minY()); y < int(pixels.maxY()); ++y)
            for (int x = int(pixels.minX()); x < int(pixels.maxX()); ++x)
                n += pred(img.pixel(x, y));
        return n;
    }
    // World point (design, y up) to the 720 x 1280 frame's pixel row.
    static int row(float worldY) { return 1280 - 1 - int(worldY); }
};

bool isRed(const uint8_t* p) {
    return p[0] > 200 && p[1] < 40 && p[2] < 40;
}
bool isBrown(const uint8_t* p) {
    return p[0] == 120 && p[1] == 70 && p[2] == 30;
}
bool isCream(const uint8_t* p) {
    return p[0] == 240 && p[1] == 220 && p[2] == 170;
}
bool isGreyish(const uint8_t* p) {
    return p[0] == p[1] && p[1] == p[2] && p[0] > 40 && p[0] < 120;
}
bool isBright(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool isBackground(const uint8_t* p) {
    return p[0] == 0 && p[1] == 0 && p[2] == 80;
}

TEST_F(Screenshot, SceneRendersToAPngWithTheExpectedPixels) {
    scene().addChild(LayerColor::create({0, 0, 80, 255}));

    // Nine-slice: 24 x 24 picture with an 8-texel brown border around a cream centre,
    // stretched to 300 x 200 with its lower-left corner at (50, 50).
    std::vector<uint8_t> px(24 * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool border = x < 8 || y < 8 || x >= 16 || y >= 16;
            uint8_t* p = &px[(y * 24 + x) * 4];
            p[0] = border ? 120 : 240;
            p[1] = border ? 70 : 220;
            p[2] = border ? 30 : 170;
            p[3] = 255;
        }
    auto panel =
        Scale9Sprite::createWithTexture(std::make_shared<Texture>(24, 24, std::move(px)), Rect(8, 8, 8, 8));
    panel->setAnchorPoint({0, 0});
    panel->setPosition(50, 50);
    panel->setContentSize({300, 200});
    scene().addChild(panel);

    // Two red 40 x 40 sprites, one of them grey, and the left half of a third.
    auto red = solidTexture(40, 40, {255, 0, 0, 255});
    auto a = Sprite::createWithTexture(red);
    a->setPosition(500, 500);
    auto grey = Sprite::createWithTexture(red);
    grey->setPosition(600, 500);
    grey->setGrayscale(true);
    auto half = Sprite::createWithTexture(red, Rect(0, 0, 20, 40));
    half->setPosition(500, 700);
    for (auto& s : {a, grey, half})
        scene().addChild(s);

    auto label = Label::create("Quorlin", 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(360, 1000);
    scene().addChild(label);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quorlin_screenshot_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(director().saveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    auto img = Image::decodePng(bytes);
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->width(), 720);
    ASSERT_EQ(img->height(), 1280);

    // Sprites: exactly their areas, grey where asked.
    EXPECT_EQ(count(*img, Rect(0, 0, 720, 1280), isRed), 40 * 40 + 20 * 40);
    EXPECT_EQ(count(*img, Rect(580, row(520) + 1, 40, 40), isGreyish), 40 * 40);

    // Nine-slice: the corners and edges keep an 8-point border, the centre stretches.
    const Rect panelPx(50, row(250) + 1, 300, 200);
    EXPECT_EQ(count(*img, panelPx, isBrown) + count(*img, panelPx, isCream), 300 * 200);
    EXPECT_EQ(count(*img, panelPx, isCream), (300 - 16) * (200 - 16));
    EXPECT_TRUE(isBrown(img->pixel(50 + 7, row(150))));
    EXPECT_TRUE(isCream(img->pixel(50 + 8, row(150))));
    EXPECT_TRUE(isBrown(img->pixel(200, row(50 + 199))));
    EXPECT_TRUE(isBackground(img->pixel(49, row(150))));

    // The label: white ink inside its box only, roughly centred on (360, 1000).
    const Size ls = label->getContentSize();
    const Rect box(360 - ls.width / 2, row(1000 + ls.height / 2) + 1, ls.width, ls.height);
    const int ink = count(*img, box, isBright);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(count(*img, Rect(0, row(1100), 720, 200), isBright), ink) << "ink outside the label box";
    EXPECT_EQ(count(*img, Rect(box.minX(), box.minY(), box.size.width / 2, box.size.height), isBright) >
                  ink / 4,
              true);
}

} // namespace
