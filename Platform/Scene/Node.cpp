/*
 * Keeps a tree of nodes with their transforms, colours, actions and running state. A parent owns
 * its children through shared pointers, while a child points back with a raw pointer that is
 * cleared on removal and when the parent dies. The child list stays sorted by z-order and then
 * arrival, and visit relies on this to draw from back to front as it hands transform and tint
 * down. Entering, leaving, cleanup and action updates walk copies of their lists, because the
 * calls they make may change the originals.
 */
#include "Platform/Scene/Node.h"

#include "Platform/Actions/Action.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Order of arrival among siblings: equal z-orders keep the order nodes were added in.
static uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() : arrival_(nextArrival()) {}

// Actions and children may outlive the node through other shared pointers, so the actions are
// stopped and the children lose their pointer to it.
Node::~Node() {
    for (auto& a : actions_)
        a->stop();
    for (auto& c : children_)
        c->parent_ = nullptr;
    Scheduler::instance().unscheduleAll(this);
}

// --- tree ---------------------------------------------------------------------------------

bool Node::isAncestorOf(const Node* n) const {
    // The walk starts at `n` itself, so a node counts as its own ancestor and addChild refuses to
    // add it to itself.
    for (const Node* p = n; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::addChild(std::shared_ptr<Node> child) {
    // Read in its own statement, because within a single call the pointer could be moved from
    // before the z-order is read.
    const int z = child ? child->localZOrder_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder) {
    // The last test prevents cycles, which would make the walks along parent_ endless.
    if (!child || child->parent_ || child->isAncestorOf(this)) {
        PLOG("refused to add a child that is null, already has a parent, or contains the parent");
        return;
    }
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    Node* raw = child.get();
    insertChild(std::move(child));
    // Comes last, so that onEnter finds the node already linked to its parent and in its place
    // among the siblings. `raw` is needed because `child` has been moved from.
    if (running_) raw->onEnter();
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, int tag) {
    // Set before adding, so that onEnter already sees the tag.
    if (child) child->tag_ = tag;
    addChild(std::move(child), localZOrder);
}

void Node::addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(std::move(child), localZOrder);
}

// The z-order and arrival number must be final before this call, since the binary search sorts by
// them. Into z-orders 0, 0, 5 a newcomer with 0 goes third, after its equals.
void Node::insertChild(std::shared_ptr<Node> child) {
    auto pos = std::upper_bound(children_.begin(), children_.end(), child,
                                [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
                                    if (a->localZOrder_ != b->localZOrder_)
                                        return a->localZOrder_ < b->localZOrder_;
                                    return a->arrival_ < b->arrival_;
                                });
    children_.insert(pos, std::move(child));
}

void Node::detachChild(size_t index, bool doCleanup) {
    // Keep the child alive until it has left the tree and its hooks have run.
    std::shared_ptr<Node> child = children_[index];
    children_.erase(children_.begin() + long(index));
    // onExit comes before cleanup, and parent_ is cleared last so that both can still reach the
    // parent. Without cleanup, the child keeps its actions and can be added again later.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    // Takes the last child and checks the list afresh each time, as an onExit hook may change it.
    while (!children_.empty())
        detachChild(children_.size() - 1, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    // If the parent held the last reference, this node is destroyed during the call, so its
    // members must not be used afterwards.
    if (parent_) parent_->removeChild(this, doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags, the first in drawing order is returned.
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Holds a reference while the node is out of the list; otherwise the erase could destroy the
    // node in the middle of its own method.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    localZOrder_ = z;
    // A new arrival number puts the node in front of siblings with an equal z-order, even when its
    // z-order did not change.
    arrival_ = nextArrival();
    parent_->insertChild(std::move(self));
}

// --- geometry -------------------------------------------------------------------------------

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}

Transform Node::getNodeToParentTransform() const {
    // translate(position) * rotate(-rotation) * scale * translate(-anchor in points)
    const float rad = -rotation_ * std::numbers::pi_v<float> / 180.f;
    // The negated angle makes positive rotations clockwise with y pointing up: 90 degrees gives a
    // = 0 and b = -1 at scale 1, so the local x axis points down.
    const float cs = std::cos(rad), sn = std::sin(rad);
    Transform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Chosen so that the anchor point lands on position_. A 100 x 40 node anchored at its centre
    // and placed at (200, 100), without rotation or scale, gets the offset (150, 80).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, because its transform applies after those below it.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size only, not its children.
    return getNodeToParentTransform().applyToRect({0.f, 0.f, contentSize_.width, contentSize_.height});
}

bool Node::hitTest(const Vec2& world) const {
    // Testing in local space handles rotation and scale. Visibility is not considered here.
    const Vec2 p = convertToNodeSpace(world);
    return Rect(0.f, 0.f, contentSize_.width, contentSize_.height).containsPoint(p);
}

// --- colour ---------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    // Recurses upwards until a parent does not cascade. An opacity of 128 under a displayed 128
    // gives 128 * 128 / 255 = 64.
    if (parent_ && parent_->cascadeOpacity_) return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->getDisplayedColor();
        return {uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255)};
    }
    return color_;
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by a hook meanwhile is entered by
    // addChild; the running_ test below then keeps it from entering twice.
    running_ = true;
    // A child's onEnter may change the children (a layer that builds its content on
    // entering), so walk a copy.
    const auto kids = children_;
    // The parent test skips a child that an earlier sibling's onEnter has removed.
    for (const auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    const auto kids = children_;
    for (const auto& c : kids)
        if (c->running_) c->onExit();
    // Cleared after the children have left, the reverse of the order in onEnter.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    Scheduler::instance().unscheduleAll(this);
    const auto kids = children_;
    for (const auto& c : kids)
        c->cleanup();
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(std::shared_ptr<Action> action) {
    // An action with a target belongs to a node already, so one object cannot run twice at once.
    // The returned pointer does not own the action.
    if (!action || action->getTarget()) {
        PLOG("refused an action that is null or already running");
        return nullptr;
    }
    Action* raw = action.get();
    actions_.push_back(std::move(action));
    raw->startWithTarget(this);
    return raw;
}

void Node::stopAllActions() {
    // The list is emptied before the first stop(), so a call back into this node finds no
    // half-stopped entries.
    auto stopped = std::move(actions_);
    actions_.clear();
    for (auto& a : stopped)
        a->stop();
}

void Node::stopAction(Action* action) {
    auto it =
        std::find_if(actions_.begin(), actions_.end(), [action](const auto& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    // Keeps the action alive past the erase, which may drop the last other reference.
    std::shared_ptr<Action> keep = *it;
    actions_.erase(it);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

void Node::updateActions(float dt) {
    if (actions_.empty()) return;
    // An action may stop others, start new ones or remove the node: step a copy, and
    // only the actions that are still on this node. New actions start with the next frame.
    const auto current = actions_;
    for (const auto& a : current) {
        // The target tells whether an action is still on this node, so this relies on stop()
        // clearing it. It is checked again after step, which may have stopped the action.
        if (a->getTarget() != this) continue;
        a->step(dt);
        if (a->getTarget() == this && a->isDone()) stopAction(a.get());
    }
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Canvas& canvas, const Transform& parentWorld, Color4B inherited) {
    if (!visible_) return;
    const Transform world = parentWorld * getNodeToParentTransform();
    const Color4B displayed{uint8_t(color_.r * inherited.r / 255), uint8_t(color_.g * inherited.g / 255),
                            uint8_t(color_.b * inherited.b / 255), uint8_t(opacity_ * inherited.a / 255)};
    // Channels that do not cascade go down as 255, which leaves the children's own values
    // unchanged.
    const Color4B down{cascadeColor_ ? displayed.r : uint8_t(255), cascadeColor_ ? displayed.g : uint8_t(255),
                       cascadeColor_ ? displayed.b : uint8_t(255),
                       cascadeOpacity_ ? displayed.a : uint8_t(255)};
    // One index splits the sorted list around the node's own drawing: with z-orders -1, 0 and 3,
    // the first child is drawn behind the node and the other two in front. The list is walked
    // directly, so drawing must not add or remove children.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(canvas, world, down);
    draw(canvas, world, displayed);
    for (; i < children_.size(); ++i)
        children_[i]->visit(canvas, world, down);
}

// Draws nothing, so a plain node can serve as a group for its children.
void Node::draw(Canvas&, const Transform&, Color4B) {}

} // namespace platform
