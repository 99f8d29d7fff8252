// The node tree: drawing order by z-order (stable for equal z), tags and names,
// refused additions, entering and leaving the running scene, ownership.
#include "tests/support/DirectorFixture.h"

#include "Platform/Scene/Layer.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

using NodeTree = DirectorFixture;

// Builds small trees of named nodes and checks how they are ordered, looked up, refused, entered
// and released. The ordering tests join the children's names in stored order, which is the drawing
// order, so one short string shows the whole arrangement. Probe nodes write their enter and exit
// calls to a shared log, which makes the order across parent and child visible.
std::string order(const Node& parent) {
    std::string s;
    for (const auto& c : parent.getChildren())
        s += c->getName();
    return s;
}

struct ZCase {
    std::vector<std::pair<std::string, int>> adds; // name, z, in adding order
    std::string expected;
};

class ZOrder : public ::testing::TestWithParam<ZCase> {};

TEST_P(ZOrder, ChildrenAreKeptInDrawingOrder) {
    auto parent = Node::create();
    for (const auto& [name, z] : GetParam().adds)
        parent->addChild(Node::create(), z, name);
    EXPECT_EQ(order(*parent), GetParam().expected);
}

// In the third case z -1 holds b and e, z 0 holds d, and z 1 holds a and c, which reads "bedac";
// within one z the adding order is kept.
INSTANTIATE_TEST_SUITE_P(All, ZOrder,
                         ::testing::Values(ZCase{{{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
                                           ZCase{{{"a", 2}, {"b", 1}, {"c", 0}}, "cba"},
                                           ZCase{{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}, {"e", -1}},
                                                 "bedac"},
                                           ZCase{{{"a", 90}, {"b", 5}, {"c", 90}, {"d", 5}}, "bdac"}));

TEST_F(NodeTree, ChangingZOrderPutsTheNodeLastAmongItsNewEquals) {
    auto parent = Node::create();
    for (const char* n : {"a", "b", "c"})
        parent->addChild(Node::create(), 0, n);
    // The value does not change, yet the node still moves behind its equals: setting a z-order
    // counts as being added anew.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(order(*parent), "bca");
    parent->getChildByName("c")->setLocalZOrder(-3);
    EXPECT_EQ(order(*parent), "cba");
}

TEST_F(NodeTree, LookupByTagAndNameFindsTheFirstDirectChild) {
    auto parent = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    auto deep = Node::create();
    a->setName("twin");
    b->setName("twin");
    deep->setTag(5);
    b->addChild(deep);
    // The node added first gets the higher z-order, so stored order and adding order differ, and
    // the lookups below show that stored order decides.
    parent->addChild(a, 1, 3);
    parent->addChild(b, 0, 3);
    EXPECT_EQ(parent->getChildByTag(3), b.get()); // drawn first
    EXPECT_EQ(parent->getChildByName("twin"), b.get());
    EXPECT_EQ(parent->getChildByTag(5), nullptr); // only direct children
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    // Removes just the first match, b, although a carries the same tag.
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildByTag(3), a.get());
}

TEST_F(NodeTree, RefusesNodesThatWouldBreakTheTree) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // a has no parent, so a check for an existing parent would let this through; the ancestors of
    // c have to be searched as well.
    c->addChild(a);       // a cycle
    a->addChild(c);       // c already has a parent
    a->addChild(nullptr); // nothing
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(c->getParent(), b.get());
}

// The log must be set before the node enters a running scene, as it is used without a null check.
// Writing the entry before calling the base method puts a parent ahead of its children, on exit
// too.
struct Probe : Node {
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + getName());
        Node::onExit();
    }
};

TEST_F(NodeTree, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    auto parent = std::make_shared<Probe>();
    auto child = std::make_shared<Probe>();
    parent->log = child->log = &log;
    parent->setName("p");
    child->setName("c");
    // Joining a parent that is not running enters nothing; both nodes enter once the parent joins
    // the scene.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene().addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "exit p", "exit c"}));
}

TEST_F(NodeTree, TheTreeOwnsItsNodes) {
    auto parent = Node::create();
    auto child = Node::create();
    std::weak_ptr<Node> weakChild = child;
    parent->addChild(child);
    // From here only the parent keeps the child alive, so releasing the parent must free both.
    child.reset();
    EXPECT_FALSE(weakChild.expired());
    parent.reset();
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(NodeTree, ScenesAndLayersCoverTheVisibleArea) {
    const Size vs = director().getVisibleSize();
    EXPECT_EQ(scene().getContentSize(), vs);
    // The layer has its size from creation, without being added to a scene.
    EXPECT_EQ(Layer::create()->getContentSize(), vs);
}

} // namespace
