#pragma once
// The base of every action. A node runs an action (Node::runAction): the node owns it,
// calls startWithTarget once, then step(dt) every frame until isDone, and finally stop.
// Stopping the node's actions, or removing the node, calls stop at once. An action runs
// on one node at a time; `target` is valid from start to stop only.
#include <memory>

namespace platform {

class Node;

class Action {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;

    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

} // namespace platform
