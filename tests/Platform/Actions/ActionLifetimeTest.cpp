// Actions die with their node: stopping, removal, removal from inside an action, and
// delayed functions that only hold a weak reference.
#include "tests/support/DirectorFixture.h"

#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/DelayTime.h"
#include "Platform/Actions/MoveBy.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/RemoveSelf.h"
#include "Platform/Actions/Sequence.h"

using namespace platform;

namespace {

using ActionLifetime = DirectorFixture;

// Frames here last 1/60 s, so the 0.1 s delay takes six of them: the node must live through the
// first five and be gone after the sixth.
TEST_F(ActionLifetime, RemoveSelfTakesTheNodeOutAndDestroysIt) {
    auto node = Node::create();
    std::weak_ptr<Node> weak = node;
    scene().addChild(node);
    int after = 0;
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    // From here the test no longer owns the node, so the weak pointer expires as soon as the scene
    // and the running action have let go.
    node.reset();
    frames(5);
    EXPECT_FALSE(weak.expired());
    frames(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    // Removal with cleanup stops the sequence: what follows RemoveSelf never runs.
    frames(10);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionLifetime, StopAllActionsFreezesTheNode) {
    auto node = Node::create();
    scene().addChild(node);
    node->runAction(MoveTo::create(1.f, {60.f, 0.f}));
    // Ten of the sixty frames leave the move part way. The later comparison is exact because a
    // stopped action must not write the position again, not even by a rounding error.
    frames(10);
    const float x = node->getPositionX();
    node->stopAllActions();
    frames(60);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(ActionLifetime, StopActionByTagLeavesTheOthers) {
    auto node = Node::create();
    scene().addChild(node);
    // The two moves use different axes, so each shows in its own coordinate: x stays 0 when tag 7
    // is stopped before the first frame, while y still travels its full 60.
    auto move = MoveBy::create(1.f, {60.f, 0.f});
    move->setTag(7);
    node->runAction(move);
    node->runAction(MoveBy::create(1.f, {0.f, 60.f}));
    node->stopActionByTag(7);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60.f);
}

TEST_F(ActionLifetime, RemovingAParentStopsTheActionsOfItsSubtree) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene().addChild(parent);
    int calls = 0;
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    // The test keeps its own references to parent and child, so the count read next shows actions
    // dropped by the removal and not by destruction.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Adding the parent again tells stopped actions from paused ones: 60 frames are twice the 0.5
    // s delay, so a sequence that had merely been paused would reach its callback.
    scene().addChild(parent);
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionLifetime, CallbackThatRemovesItsOwnNodeMidSequenceIsSafe) {
    auto node = Node::create();
    std::weak_ptr<Node> weak = node;
    scene().addChild(node);
    // The callback takes a raw pointer because a captured shared_ptr would let the node's own
    // action keep the node alive, and the weak pointer could not show when it goes.
    Node* raw = node.get();
    int later = 0;
    node->runAction(Sequence::create(CallFunc::create([raw] { raw->removeFromParent(); }),
                                     CallFunc::create([&] { ++later; })));
    node.reset();
    frames(3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(later, 0);
}

TEST_F(ActionLifetime, ADialogRemovedByTheLastStepOfItsContentsAnimationGoesAway) {
    // The disappearance of a dialog: an action on its content ends by removing the
    // dialog (the content's parent), which destroys both in the middle of that action.
    auto dialog = Node::create();
    auto content = Node::create();
    dialog->addChild(content);
    scene().addChild(dialog);
    std::weak_ptr<Node> weakDialog = dialog, weakContent = content;
    Node* rawDialog = dialog.get();
    int after = 0;
    // The move of 0.25 s fills 15 frames, and the removal runs in the same frame that ends it.
    // After 14 frames both nodes must therefore still exist.
    content->runAction(Sequence::create(MoveBy::create(0.25f, {0.f, -50.f}),
                                        CallFunc::create([rawDialog] { rawDialog->removeFromParent(); }),
                                        CallFunc::create([&] { ++after; })));
    dialog.reset();
    // The dialog owns its content as a child, but a reference kept here would let the content
    // outlive it.
    content.reset();
    frames(14);
    EXPECT_FALSE(weakDialog.expired());
    frames(1);
    EXPECT_TRUE(weakDialog.expired());
    EXPECT_TRUE(weakContent.expired());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(ActionLifetime, CallbackThatStopsTheNodesActionsEndsTheSequence) {
    auto node = Node::create();
    scene().addChild(node);
    Node* raw = node.get();
    int later = 0;
    // The node stays in the scene and the test still owns it, so only stopAllActions can keep the
    // second callback from running.
    node->runAction(Sequence::create(CallFunc::create([raw] { raw->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; })));
    frames(3);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionLifetime, CallbackCanStartANewActionOnItsNode) {
    auto node = Node::create();
    scene().addChild(node);
    Node* raw = node.get();
    // The outer action is over within its first frame, so the single action counted afterwards is
    // the MoveTo started inside it; six more frames cover its 0.1 s.
    node->runAction(CallFunc::create([raw] { raw->runAction(MoveTo::create(0.1f, {5.f, 5.f})); }));
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(5.f, 5.f));
}

TEST_F(ActionLifetime, AnActionRunsOnOneNodeAtATime) {
    auto a = Node::create();
    auto b = Node::create();
    scene().addChild(a);
    scene().addChild(b);
    auto move = MoveTo::create(1.f, {10.f, 0.f});
    EXPECT_NE(a->runAction(move), nullptr);
    // The move is still running on the first node, so the second node refuses it with null and
    // gains no action.
    EXPECT_EQ(b->runAction(move), nullptr);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, DelayedFunctionWithAWeakReferenceDoesNothingOnceTheNodeIsGone) {
    auto node = Node::create();
    scene().addChild(node);
    std::weak_ptr<Node> weak = node->weakRef();
    int reached = 0;
    int owner = 0;
    // The function is scheduled under the address of a local variable, not under the node, so
    // removing the node does not cancel it. It still fires after 0.5 s, and only the failed lock
    // keeps the count at 0.
    Scheduler::instance().scheduleOnce(
        &owner, "later",
        [weak, &reached](float) {
            if (auto n = weak.lock()) {
                ++reached;
                n->setVisible(false);
            }
        },
        0.5f);
    node->removeFromParent();
    node.reset();
    frames(60);
    EXPECT_EQ(reached, 0);
}

TEST_F(ActionLifetime, NodeUpdatesScheduledOnItStopWhenItIsRemoved) {
    auto node = Node::create();
    scene().addChild(node);
    int ticks = 0;
    // Here the node itself is the key. The test still holds it after the removal, so the ticks end
    // because it left the scene, not because it was destroyed.
    Scheduler::instance().schedule(node.get(), "tick", [&](float) { ++ticks; });
    frames(3);
    EXPECT_EQ(ticks, 3);
    node->removeFromParent();
    frames(3);
    EXPECT_EQ(ticks, 3);
}

} // namespace
