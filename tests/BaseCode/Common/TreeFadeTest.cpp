// The tree fades: the node fades like any fade, every descendant follows the progress.
#include "BaseCode/Common/TreeFadeIn.h"
#include "BaseCode/Common/TreeFadeOut.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

namespace {

// SetUp builds the tree, and the tests run one action on the root alone and read the descendants
// through the raw pointers in nodes.
class TreeFadeTest : public DirectorFixture {
protected:
    // root -> a -> b, and root -> c; the descendants start at different opacities.
    void SetUp() override {
        DirectorFixture::SetUp();
        root = platform::Node::create();
        auto a = platform::Node::create(), b = platform::Node::create(), c = platform::Node::create();
        // Three different starting values, so equal opacities later can only come from the fade.
        a->setOpacity(10);
        b->setOpacity(200);
        c->setOpacity(0);
        // The local handles end with SetUp, so these pointers are good only as long as the tree
        // keeps its children.
        nodes = {a.get(), b.get(), c.get()};
        a->addChild(b);
        root->addChild(a);
        root->addChild(c);
        scene().addChild(root);
    }
    std::shared_ptr<platform::Node> root;
    std::vector<platform::Node*> nodes;
};

TEST_F(TreeFadeTest, AFadeOutTakesEveryDescendantAlongWithTheProgress) {
    root->setOpacity(255);
    root->runAction(TreeFadeOut::create(1.f, 255));
    frames(15); // a quarter of the way
    // Each descendant gets int(0.75 * 255) = int(191.25) = 191, whatever value it started from;
    // the root may be one step off.
    for (platform::Node* n : nodes)
        EXPECT_EQ(n->getOpacity(), int((1.f - 0.25f) * 255.f));
    EXPECT_NEAR(root->getOpacity(), 191, 1);
    // Together 65 frames, five more than the one-second fade takes, so the end value is read after
    // the action has finished.
    frames(50);
    for (platform::Node* n : nodes)
        EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(root->getOpacity(), 0);
}

TEST_F(TreeFadeTest, AFadeInEndsWithTheWholeTreeOpaqueWhateverTheOpacityArgument) {
    root->setOpacity(0);
    // Passes 0 as the opacity and still expects 255 at the end.
    root->runAction(TreeFadeIn::create(0.25f, 0));
    frames(20);
    EXPECT_EQ(root->getOpacity(), 255);
    for (platform::Node* n : nodes)
        EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(TreeFadeTest, EachReverseIsTheOtherFadeOfTheSameDuration) {
    const auto out = TreeFadeIn::create(0.4f, 0)->reverse();
    ASSERT_NE(out, nullptr);
    EXPECT_FLOAT_EQ(out->getDuration(), 0.4f);
    // The target opacity tells the two kinds of fade apart: 0 for the way out, 255 for the way in.
    EXPECT_EQ(out->getTargetOpacity(), 0);
    const auto in = TreeFadeOut::create(0.7f, 255)->reverse();
    ASSERT_NE(in, nullptr);
    EXPECT_FLOAT_EQ(in->getDuration(), 0.7f);
    EXPECT_EQ(in->getTargetOpacity(), 255);
}

} // namespace
