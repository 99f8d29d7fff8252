#pragma once
// Routes touches and keys to listeners. A listener is registered at the scene-graph
// priority of a node: it takes part only while that node is in the running scene, and
// listeners are asked frontmost first, the order in which the nodes are drawn, reversed
// (a node's listeners come after its children drawn in front of it and before the
// children drawn behind it; several listeners of one node in registration order).
//
// The dispatcher owns the listeners; a listener goes when it is removed or when its
// node is destroyed. Callbacks may add or remove listeners and nodes: each event works
// on a snapshot and skips the listeners removed meanwhile.
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/KeyListener.h"
#include "Platform/Scene/Touch.h"
#include "Platform/Scene/TouchListener.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Node;

class EventDispatcher {
public:
    // False (and a log line) for a null listener or a node not held by a shared_ptr.
    bool addTouchListener(std::shared_ptr<TouchListener> listener, Node* node);
    bool addKeyListener(std::shared_ptr<KeyListener> listener, Node* node);
    void removeTouchListener(const TouchListener* listener);
    void removeKeyListener(const KeyListener* listener);
    // Every listener of the node.
    void removeListenersFor(const Node* node);
    void removeAll();

    // The single touch at `location` (world points), for the scene under `root`.
    void dispatchTouch(TouchPhase phase, const Vec2& location, Node* root);
    // Cancels the touch in progress, if any (window lost focus, scene replaced).
    void cancelTouch();
    void dispatchKey(KeyCode code, bool pressed, Node* root);

    size_t touchListenerCount() const;
    size_t keyListenerCount() const;
    bool isTouchActive() const { return !claimed_.empty(); }

private:
    template <class L> struct Entry {
        std::shared_ptr<L> listener;
        std::weak_ptr<Node> node;
        uint64_t order;
    };

    // The enabled listeners of running nodes under root, frontmost first, with their node.
    template <class L>
    static std::vector<std::pair<std::shared_ptr<L>, std::weak_ptr<Node>>>
    frontToBack(std::vector<Entry<L>>& entries, Node* root);
    void prune();

    std::vector<Entry<TouchListener>> touch_;
    std::vector<Entry<KeyListener>> key_;
    struct Claim {
        std::weak_ptr<TouchListener> listener;
        std::weak_ptr<Node> node;
    };
    std::vector<Claim> claimed_;
    Touch current_;
    uint64_t order_ = 0;
};

} // namespace platform
