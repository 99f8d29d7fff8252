// Node-to-world and world-to-node transforms, bounding boxes and hit tests.
#include "tests/support/DirectorFixture.h"

using namespace platform;

namespace {

// Checks the mapping between a node's local points and world points. Table rows set position,
// anchor, size, scale and rotation on a node without a parent, so world and parent space coincide,
// and each row is checked in both directions. Separate tests then cover a parent with a child, the
// bounding box of a turned node, and a node scaled to nothing.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float sx, sy, rotation;
    Vec2 local, world; // local point and where it lands in the parent
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsAndBack) {
    const auto& c = GetParam();
    auto n = Node::create();
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    const Vec2 w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    // Starts from the expected world point, not from the w just computed, so an error in one
    // direction cannot cancel out in the other.
    const Vec2 back = n->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// The anchor is the point that lands on the position. For centreAnchor the local origin lies (20,
// 10) before it: (100 - 20, 50 - 10) = (80, 40). For scaledAroundAnchor the offset (20, 10) grows
// to (40, 30), giving (140, 80). For turnAroundCentre the offset (-10, -10) turns into (10, 10),
// giving (60, 60).
INSTANTIATE_TEST_SUITE_P(
    All, NodeTransform,
    ::testing::Values(
        TransformCase{"plain", {100, 50}, {0, 0}, {40, 20}, 1, 1, 0, {0, 0}, {100, 50}},
        TransformCase{"centreAnchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 40}},
        TransformCase{"scaledAroundAnchor", {100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {40, 20}, {140, 80}},
        // Clockwise: the local x axis turns to point down.
        TransformCase{"quarterTurn", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"turnAroundCentre", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, {0, 0}, {60, 60}},
        TransformCase{"mirror", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {4, 2}, {-4, 2}}),
    [](const ::testing::TestParamInfo<TransformCase>& i) { return std::string(i.param.name); });

TEST(NodeTransformChain, ParentsCombine) {
    auto root = Node::create();
    root->setPosition(10, 10);
    root->setScale(2.f);
    auto child = Node::create();
    child->setPosition(5, 0);
    child->setRotation(90.f);
    root->addChild(child);
    // (1, 0) in the child: turned to (0, -1), moved to (5, -1), doubled and shifted.
    const Vec2 w = child->convertToWorldSpace({1, 0});
    // In numbers: 5 * 2 + 10 = 20 and -1 * 2 + 10 = 8. The child's own transform applies first and
    // the parent's after it.
    EXPECT_NEAR(w.x, 20.f, 1e-4f);
    EXPECT_NEAR(w.y, 8.f, 1e-4f);
    const Vec2 l = child->convertToNodeSpace({20, 8});
    EXPECT_NEAR(l.x, 1.f, 1e-4f);
    EXPECT_NEAR(l.y, 0.f, 1e-4f);
}

TEST(NodeTransformChain, BoundingBoxAndHitTest) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setRotation(90.f);
    // A quarter turn swaps the extents: the 40 x 20 box becomes 20 wide and 40 high around (100,
    // 100).
    const Rect b = n->getBoundingBox();
    EXPECT_NEAR(b.minX(), 90.f, 1e-3f);
    EXPECT_NEAR(b.maxX(), 110.f, 1e-3f);
    EXPECT_NEAR(b.minY(), 80.f, 1e-3f);
    EXPECT_NEAR(b.maxY(), 120.f, 1e-3f);
    // Inside the turned box, whose y runs to 120, but outside the unturned one, which ends at 110.
    EXPECT_TRUE(n->hitTest({100, 118}));
    EXPECT_FALSE(n->hitTest({118, 100})); // inside the unrotated box only
}

TEST(NodeTransformChain, ANodeScaledToZeroIsHitNowhere) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    // At scale 0 the transform has no inverse, so a world point cannot be brought back to local
    // space. Even the node's own position must count as a miss.
    n->setScale(0.f);
    EXPECT_FALSE(n->hitTest({0, 0}));
    EXPECT_FALSE(n->hitTest({10, 10}));
}

} // namespace
