// What ends up on top: z-order among siblings, equal z-orders in adding order,
// children behind their parent with a negative z-order, invisible subtrees, flips and
// small nine-slice panels.
#include "tests/support/DirectorFixture.h"

#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Sprite.h"

using namespace platform;

namespace {

class DrawingOrder : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        director().setBackend(std::make_unique<NullVideo>(Size{72, 128})); // a tenth of the design
        replacement_ = Scene::create();
        director().replaceScene(replacement_);
    }
    // The colour at a world point.
    Color4B at(float x, float y) {
        const Canvas& c = director().render();
        const int px = int(x / 10.f), py = 127 - int(y / 10.f);
        const uint8_t* p = c.pixels() + (size_t(py) * 72 + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    std::shared_ptr<LayerColor> square(Color4B c) { return LayerColor::create(c, 200, 200); }

    std::shared_ptr<Scene> replacement_;
};

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(DrawingOrder, HigherZOnTopAndEqualZInAddingOrder) {
    replacement_->addChild(square(kRed), 2);
    replacement_->addChild(square(kGreen), 1);
    EXPECT_EQ(at(100, 100), kRed);
    replacement_->addChild(square(kBlue), 2);
    EXPECT_EQ(at(100, 100), kBlue);
    replacement_->getChildren().front()->setLocalZOrder(3); // green to the top
    EXPECT_EQ(at(100, 100), kGreen);
}

TEST_F(DrawingOrder, NegativeZChildrenAreDrawnBehindTheirParent) {
    auto parent = square(kRed);
    auto behind = square(kGreen);
    behind->setPosition(100, 0); // overlaps the parent's right half, then sticks out
    parent->addChild(behind, -1);
    auto front = square(kBlue);
    front->setPosition(0, 100);
    parent->addChild(front, 0);
    replacement_->addChild(parent);
    EXPECT_EQ(at(150, 50), kRed);
    EXPECT_EQ(at(250, 50), kGreen);
    EXPECT_EQ(at(50, 150), kBlue);
}

TEST_F(DrawingOrder, GreyDrawingIsForTheNodeAloneNotItsChildren) {
    auto parent = square(kRed);
    auto child = square(kRed);
    child->setPosition(100, 100);
    parent->addChild(child);
    replacement_->addChild(parent);
    parent->setGrayscale(true);
    const Color4B grey = at(50, 50);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 76, 1);
    EXPECT_EQ(at(250, 250), kRed);
}

TEST_F(DrawingOrder, AnInvisibleNodeHidesItsWholeSubtree) {
    auto parent = square(kRed);
    parent->addChild(square(kGreen));
    replacement_->addChild(parent);
    parent->setVisible(false);
    EXPECT_EQ(at(100, 100), kBlack);
}

TEST_F(DrawingOrder, FlippedSpritesMirrorInsideTheirBox) {
    // A 2 x 1 texture, red | blue, as a 200 x 100 sprite at the lower-left corner.
    std::vector<uint8_t> px{255, 0, 0, 255, 0, 0, 255, 255};
    auto s = Sprite::createWithTexture(std::make_shared<Texture>(2, 1, std::move(px)));
    s->setAnchorPoint({0, 0});
    s->setScale(100.f);
    replacement_->addChild(s);
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(190, 10), kBlue);
    s->setFlippedX(true);
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(190, 10), kRed);
}

TEST_F(DrawingOrder, ANineSliceSmallerThanItsCornersShrinksThemTogether) {
    // 24 x 24 with an 8-texel red border around a blue centre, at a content size of
    // 10 x 10, less than the 16 the corners need: the corners shrink to 5 each, no centre
    // shows, and nothing is drawn outside the box (scaled 20 times: 200 x 200 points).
    std::vector<uint8_t> px(24 * 24 * 4);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool border = x < 8 || y < 8 || x >= 16 || y >= 16;
            uint8_t* p = &px[(y * 24 + x) * 4];
            p[0] = border ? 255 : 0;
            p[2] = border ? 0 : 255;
            p[3] = 255;
        }
    auto panel =
        Scale9Sprite::createWithTexture(std::make_shared<Texture>(24, 24, std::move(px)), Rect(8, 8, 8, 8));
    panel->setAnchorPoint({0, 0});
    panel->setContentSize({10, 10});
    panel->setScale(20.f);
    replacement_->addChild(panel);
    EXPECT_EQ(at(50, 50), kRed);
    EXPECT_EQ(at(150, 150), kRed);
    EXPECT_EQ(at(250, 50), kBlack);
}

} // namespace
