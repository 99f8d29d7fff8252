/*
 * Keeps touch and key listeners tied to scene nodes and passes each event to them from front to
 * back. Each dispatch first drops entries whose node is gone; keys and new touches then number the
 * nodes under the root in drawing order and sort the eligible listeners by it. A touch must start
 * with Began, which records the listeners that accept it in claimed_; later phases go to those
 * alone, without another walk of the scene. Keys keep no such state between events.
 */
#include "Platform/Scene/EventDispatcher.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

// Drawing order of every node under root (negative z children, the node, the others).
void numberNodes(const Node* n, std::unordered_map<const Node*, size_t>& order) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order, as this loop stops at the first one that is
    // not negative. Children at z -1 and 2 give 0 to the first, 1 to the node itself and 2 to the
    // other.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        numberNodes(kids[i].get(), order);
    order.emplace(n, order.size());
    for (; i < kids.size(); ++i)
        numberNodes(kids[i].get(), order);
}

bool alive(const std::weak_ptr<Node>& node) {
    auto n = node.lock();
    return n && n->isRunning();
}

template <class E, class L> bool registered(const std::vector<E>& entries, const L* l) {
    return std::any_of(entries.begin(), entries.end(), [l](const E& e) { return e.listener.get() == l; });
}

} // namespace

// The result shares ownership of the listeners, so one that a callback removes stays valid until
// the caller's loop ends; nodes are held weakly and must be checked again before use.
template <class L>
std::vector<std::pair<std::shared_ptr<L>, std::weak_ptr<Node>>>
EventDispatcher::frontToBack(std::vector<Entry<L>>& entries, Node* root) {
    std::vector<std::pair<std::shared_ptr<L>, std::weak_ptr<Node>>> out;
    if (!root || entries.empty()) return out;
    std::unordered_map<const Node*, size_t> order;
    numberNodes(root, order);
    struct Ranked {
        size_t drawn;
        uint64_t registeredAt;
        std::shared_ptr<L> listener;
        std::weak_ptr<Node> node;
    };
    std::vector<Ranked> ranked;
    for (const auto& e : entries) {
        auto node = e.node.lock();
        if (!node || !node->isRunning() || !e.listener->isEnabled()) continue;
        auto it = order.find(node.get());
        // A running node outside this root has no number and takes no part.
        if (it == order.end()) continue;
        ranked.push_back({it->second, e.order, e.listener, e.node});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.drawn != b.drawn) return a.drawn > b.drawn;
        return a.registeredAt < b.registeredAt;
    });
    for (auto& r : ranked)
        out.emplace_back(std::move(r.listener), std::move(r.node));
    return out;
}

bool EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* node) {
    if (!listener || !node || node->weakRef().expired()) {
        PLOG("touch listener refused: no listener, or a node not held by a shared_ptr");
        return false;
    }
    // A second registration succeeds but changes nothing: the listener keeps its first node and
    // place.
    if (registered(touch_, listener.get())) return true;
    touch_.push_back({std::move(listener), node->weakRef(), ++order_});
    return true;
}

bool EventDispatcher::addKeyListener(std::shared_ptr<KeyListener> listener, Node* node) {
    if (!listener || !node || node->weakRef().expired()) {
        PLOG("key listener refused: no listener, or a node not held by a shared_ptr");
        return false;
    }
    if (registered(key_, listener.get())) return true;
    key_.push_back({std::move(listener), node->weakRef(), ++order_});
    return true;
}

void EventDispatcher::removeTouchListener(const TouchListener* listener) {
    std::erase_if(touch_, [listener](const auto& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeKeyListener(const KeyListener* listener) {
    std::erase_if(key_, [listener](const auto& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeListenersFor(const Node* node) {
    auto same = [node](const auto& e) {
        auto n = e.node.lock();
        return !n || n.get() == node;
    };
    std::erase_if(touch_, same);
    std::erase_if(key_, same);
}

// A touch in progress is forgotten without a call to onCancelled.
void EventDispatcher::removeAll() {
    touch_.clear();
    key_.clear();
    claimed_.clear();
}

void EventDispatcher::prune() {
    std::erase_if(touch_, [](const auto& e) { return e.node.expired(); });
    std::erase_if(key_, [](const auto& e) { return e.node.expired(); });
}

size_t EventDispatcher::touchListenerCount() const {
    return size_t(
        std::count_if(touch_.begin(), touch_.end(), [](const auto& e) { return !e.node.expired(); }));
}

size_t EventDispatcher::keyListenerCount() const {
    return size_t(std::count_if(key_.begin(), key_.end(), [](const auto& e) { return !e.node.expired(); }));
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& location, Node* root) {
    prune();
    if (phase == TouchPhase::Began) {
        // Listeners of an unfinished touch hear onCancelled before the new touch overwrites
        // current_.
        if (!claimed_.empty()) cancelTouch();
        current_ = Touch{0, location, location, location};
        for (const auto& [l, node] : frontToBack(touch_, root)) {
            // Checked again here, as an earlier callback may have changed any of this since the
            // snapshot. A listener without onBegan cannot claim, so it hears no later phase
            // either.
            if (!registered(touch_, l.get()) || !l->isEnabled() || !l->onBegan || !alive(node)) continue;
            if (!l->onBegan(current_)) continue;
            claimed_.push_back({l, node});
            if (l->isSwallowTouches()) break;
        }
        return;
    }
    if (claimed_.empty()) return;
    current_.previousLocation = current_.location;
    current_.location = location;
    // End and cancellation finish the touch even when a callback starts a new one.
    std::vector<Claim> targets = claimed_;
    if (phase != TouchPhase::Moved) claimed_.clear();
    // A copy, because a callback that starts a new touch overwrites current_ while the remaining
    // targets still need this one.
    Touch touch = current_;
    for (const auto& c : targets) {
        auto l = c.listener.lock();
        // A listener removed meanwhile, or whose node has gone or left the scene, hears no more.
        if (!l || !registered(touch_, l.get()) || !alive(c.node)) continue;
        // isEnabled is not asked here, so a listener disabled after its claim still hears the rest
        // of the touch.
        const auto& fn = phase == TouchPhase::Moved   ? l->onMoved
                         : phase == TouchPhase::Ended ? l->onEnded
                                                      : l->onCancelled;
        if (fn) fn(touch);
    }
}

void EventDispatcher::cancelTouch() {
    if (claimed_.empty()) return;
    // No root is needed, since claims are not looked up in the scene. Passing the last location
    // again makes previousLocation equal to it.
    dispatchTouch(TouchPhase::Cancelled, current_.location, nullptr);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, Node* root) {
    prune();
    for (const auto& [l, node] : frontToBack(key_, root)) {
        if (!registered(key_, l.get()) || !l->isEnabled() || !alive(node)) continue;
        const auto& fn = pressed ? l->onPressed : l->onReleased;
        // Asked first: the callback may change what the listener takes (close its dialog).
        const bool taken = l->isSwallowKeys() || (l->takes && l->takes(code));
        if (fn) fn(code);
        // Applies even when the listener has no callback for this press or release.
        if (taken) break;
    }
}

} // namespace platform
