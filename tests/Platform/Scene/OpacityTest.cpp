// Cascading opacity and colour.
#include "tests/support/DirectorFixture.h"

#include "Platform/Scene/Canvas.h"
#include "Platform/Scene/LayerColor.h"

using namespace platform;

namespace {

// Checks how a parent's opacity and colour change what its descendants display. Each table row
// builds a root, mid and leaf chain, sets two cascade flags and three opacities, then compares the
// leaf's displayed opacity. Colour gets a two-node test of its own. The last test goes through the
// renderer instead of the getters and reads one pixel of a drawn square before and after cascading
// is switched off.
struct CascadeCase {
    bool rootCascades, midCascades;
    uint8_t root, mid, leaf;
    int expectedLeaf;
};

class Cascade : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(Cascade, DisplayedOpacityMultipliesOnlyThroughCascadingParents) {
    const auto& c = GetParam();
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    // A node's flag governs what it passes down, not what it takes in. With root false and mid
    // true, root's 0 stops at mid, and the leaf shows mid's 128.
    root->setCascadeOpacityEnabled(c.rootCascades);
    mid->setCascadeOpacityEnabled(c.midCascades);
    root->setOpacity(c.root);
    mid->setOpacity(c.mid);
    leaf->setOpacity(c.leaf);
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.expectedLeaf);
}

// Products are scaled by 255: 128 * 128 / 255 is about 64. In the {true, false, 0, 255, 200} row
// mid receives root's 0 but does not pass it on, so the leaf keeps 200.
INSTANTIATE_TEST_SUITE_P(
    All, Cascade,
    ::testing::Values(CascadeCase{true, true, 128, 255, 255, 128}, CascadeCase{true, true, 128, 128, 255, 64},
                      CascadeCase{false, true, 0, 128, 255, 128}, CascadeCase{true, false, 0, 255, 200, 200},
                      CascadeCase{true, true, 0, 255, 255, 0}, CascadeCase{false, false, 10, 10, 77, 77}));

TEST(CascadeColor, ColourMultipliesThroughCascadingParents) {
    auto root = Node::create();
    auto leaf = Node::create();
    root->addChild(leaf);
    root->setColor({255, 128, 0});
    leaf->setColor({128, 255, 255});
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 255, 255));
    // The flag is switched on after both colours are set, so the change itself has to refresh the
    // leaf. Per channel: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128, 255 * 0 / 255 = 0.
    root->setCascadeColorEnabled(true);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 0));
}

using CascadeDrawing = DirectorFixture;

TEST_F(CascadeDrawing, AFadedParentFadesWhatItsChildrenDraw) {
    // A white square on black, its parent at half opacity with cascading on: grey pixels.
    auto parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto square = LayerColor::create({255, 255, 255, 255}, 100, 100);
    square->setPosition(10, 10);
    parent->addChild(square);
    scene().addChild(parent);
    const Canvas& c = director().render();
    // Four bytes a pixel, 720 pixels a row, top row first: this is column 50 of row 1230, which is
    // world y 49 and inside the square.
    const uint8_t* p = c.pixels() + (size_t(1280 - 50) * 720 + 50) * 4;
    EXPECT_NEAR(p[0], 128, 1);
    parent->setCascadeOpacityEnabled(false);
    const uint8_t* q = director().render().pixels() + (size_t(1280 - 50) * 720 + 50) * 4;
    EXPECT_EQ(q[0], 255);
}

} // namespace
