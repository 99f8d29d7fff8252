// What the controls look like, drawn by the software renderer of the null back end and
// checked by counting pixels (the frame is 720 x 1280 pixels for the 720 x 1280 design,
// one pixel a point, y down in the picture).
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/Panel.h"
#include "tests/Platform/UI/UITestScene.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

class RenderTest : public uitest::UITestScene {
protected:
    // Pixels of the world rectangle [x0, x1) x [y0, y1) that match.
    int count(float x0, float y0, float x1, float y1, const std::function<bool(const uint8_t*)>& match) {
        const Canvas& canvas = Director::instance().render();
        int n = 0;
        for (int py = static_cast<int>(canvas.height() - y1); py < static_cast<int>(canvas.height() - y0);
             ++py)
            for (int px = static_cast<int>(x0); px < static_cast<int>(x1); ++px)
                n += match(canvas.pixels() + (static_cast<size_t>(py) * canvas.width() + px) * 4) ? 1 : 0;
        return n;
    }
    static std::function<bool(const uint8_t*)> near(int r, int g, int b) {
        return [=](const uint8_t* p) {
            return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
        };
    }
    void SetUp() override {
        UITestScene::SetUp();
        Director::instance().setClearColor({0, 0, 0, 255});
    }
};

TEST_F(RenderTest, ALoadingBarDrawsOnlyItsPercent) {
    auto bar = LoadingBar::create("ui/bar.png", 50); // 100 x 10, blue
    ASSERT_TRUE(bar);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    bar->setScale(2); // 200 x 20 points
    scene->addChild(bar);
    EXPECT_EQ(count(100, 100, 200, 120, near(0, 0, 200)), 100 * 20);
    EXPECT_EQ(count(200, 100, 300, 120, near(0, 0, 0)), 100 * 20);
    bar->setDirection(LoadingBar::Direction::Right);
    EXPECT_EQ(count(100, 100, 200, 120, near(0, 0, 0)), 100 * 20);
    EXPECT_EQ(count(200, 100, 300, 120, near(0, 0, 200)), 100 * 20);
}

TEST_F(RenderTest, APanelFillsItsBackgroundWithItsOpacity) {
    auto panel = Panel::create();
    panel->setContentSize({50, 40});
    panel->setPosition(400, 400);
    panel->setBackgroundColor(Color4B{255, 0, 0, 255});
    panel->setOpacity(128);
    scene->addChild(panel);
    EXPECT_EQ(count(400, 400, 450, 440, near(128, 0, 0)), 50 * 40);
    EXPECT_EQ(count(450, 400, 500, 440, near(0, 0, 0)), 50 * 40);
    panel->setBackgroundColor(std::nullopt);
    EXPECT_EQ(count(400, 400, 450, 440, near(0, 0, 0)), 50 * 40);
}

TEST_F(RenderTest, AButtonDrawsThePictureOfItsStateStretchedOverItsSize) {
    auto button = Button::create("ui/btnNormal.png", "ui/btnPressed.png", "ui/btnDisabled.png");
    ASSERT_TRUE(button);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({80, 40});
    button->setPosition(300, 600); // centred: 260..340 x 580..620
    scene->addChild(button);
    EXPECT_EQ(count(260, 580, 340, 620, near(200, 0, 0)), 80 * 40);
    button->setEnabled(false);
    EXPECT_EQ(count(260, 580, 340, 620, near(90, 90, 90)), 80 * 40);
    button->setEnabled(true);
    touch(TouchPhase::Began, 300, 600);
    EXPECT_EQ(count(260, 580, 340, 620, near(0, 200, 0)), 80 * 40);
    touch(TouchPhase::Ended, 300, 600);
}

TEST_F(RenderTest, AGreyImageDrawsItsPictureInGrey) {
    auto image = ImageView::create("ui/btnNormal.png"); // 40 x 20, red (200, 0, 0)
    ASSERT_TRUE(image);
    image->setAnchorPoint({0, 0});
    image->setPosition(50, 50);
    auto child = ImageView::create("ui/btnPressed.png"); // green, beside it
    ASSERT_TRUE(child);
    child->setAnchorPoint({0, 0});
    child->setPosition(60, 0);
    image->addChild(child);
    scene->addChild(image);
    EXPECT_EQ(count(50, 50, 90, 70, near(200, 0, 0)), 40 * 20);
    image->setGrayscale(true);
    int grey = 0;
    const int all = count(50, 50, 90, 70, [&](const uint8_t* p) {
        grey += p[0] == p[1] && p[1] == p[2] && p[0] > 20 ? 1 : 0;
        return true;
    });
    EXPECT_EQ(grey, all);
    EXPECT_EQ(count(110, 50, 150, 70, near(0, 200, 0)), 40 * 20)
        << "only that node is grey, not its children";
}

TEST_F(RenderTest, AnArmatureDrawsItsBonePicturesWhereTheBonesAre) {
    ArmatureFactory factory;
    ASSERT_TRUE(factory.loadSkeletonData("armature/efxTest.json"));
    ASSERT_TRUE(factory.loadTextureAtlas("armature/efxTest_tex.json"));
    auto display = factory.buildArmatureDisplay("efxTest");
    ASSERT_TRUE(display);
    display->setPosition(500, 800);
    scene->addChild(display);
    // Rest pose. glow: the red 32 x 32 region centred 20 points above the display.
    EXPECT_EQ(count(484, 804, 516, 836, near(255, 0, 0)), 32 * 32);
    // star: the green 16 x 16 region hangs from its top-left corner at x + 10, at
    // opacity 128 over black (it is drawn after glow, over part of it).
    EXPECT_EQ(count(510, 784, 526, 800, near(0, 128, 0)), 16 * 16);
    // Frame 0 of "pulse" shrinks glow to nothing (x scale 0, opacity 0).
    ASSERT_TRUE(display->getAnimation().gotoAndStopByFrame("pulse", 0));
    display->advanceTime(0);
    EXPECT_EQ(count(484, 804, 516, 836, near(255, 0, 0)), 0);
}

} // namespace
