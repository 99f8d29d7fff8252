// Actions of the game's own written on the same base: a fade of a whole subtree built
// on FadeIn, and a shake built on ActionInterval, inside the usual containers.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/FadeIn.h"
#include "Platform/Actions/Sequence.h"

#include <cmath>

using namespace platform;

namespace {

// Fades the node like FadeIn, and every descendant to t * 255.
class SubtreeFadeIn : public FadeIn {
public:
    explicit SubtreeFadeIn(float d) : FadeIn(d) {}
    void update(float t) override {
        FadeIn::update(t);
        if (getTarget()) apply(*getTarget(), uint8_t(t * 255));
    }

private:
    static void apply(Node& n, uint8_t o) {
        for (const auto& c : n.getChildren()) {
            c->setOpacity(o);
            apply(*c, o);
        }
    }
};

// Moves the node left and right around where it started, and back exactly there.
class Shake : public ActionInterval {
public:
    Shake(float d, float amplitude) : ActionInterval(d), amplitude_(amplitude) {}
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        origin_ = target->getPosition();
    }
    void update(float t) override {
        if (!getTarget()) return;
        const float dx = t >= 1.f ? 0.f : amplitude_ * std::sin(t * 6.2831853f * 3.f);
        getTarget()->setPosition(origin_.x + dx, origin_.y);
    }

private:
    float amplitude_;
    Vec2 origin_;
};

using CustomAction = DirectorFixture;

TEST_F(CustomAction, SubtreeFadeReachesEveryDescendant) {
    auto root = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild);
    root->addChild(child);
    for (Node* n : {root.get(), child.get(), grandchild.get()})
        n->setOpacity(0);
    scene().addChild(root);
    root->runAction(std::make_shared<SubtreeFadeIn>(0.5f));
    frames(15);
    EXPECT_NEAR(grandchild->getOpacity(), 127, 1);
    EXPECT_EQ(child->getOpacity(), grandchild->getOpacity());
    frames(15);
    for (Node* n : {root.get(), child.get(), grandchild.get()})
        EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(CustomAction, ShakeInASequenceEndsWhereItStartedThenCallsBack) {
    auto piece = Node::create();
    piece->setPosition(100, 40);
    scene().addChild(piece);
    bool putDown = false;
    float widest = 0.f;
    piece->runAction(
        Sequence::create(std::make_shared<Shake>(0.3f, 6.f), CallFunc::create([&] { putDown = true; })));
    for (int i = 0; i < 18; ++i) {
        EXPECT_FALSE(putDown) << i;
        frames(1);
        widest = std::max(widest, std::fabs(piece->getPositionX() - 100.f));
    }
    EXPECT_TRUE(putDown);
    EXPECT_EQ(piece->getPosition(), Vec2(100, 40));
    EXPECT_GT(widest, 4.f);
    EXPECT_LE(widest, 6.f);
}

} // namespace
