#pragma once
// The scene-graph node: a position in its parent, an anchor point, a content size,
// scale, rotation, visibility, colour and opacity, children, and its own list of
// running actions.
//
// Ownership: a parent owns its children (shared_ptr); nodes are made with `create`
// (or std::make_shared) and screens keep plain pointers to the nodes they use. The
// parent pointer is not owning. Removing a node (with cleanup, the default) stops its
// actions and its scheduled updates and those of its subtree, so nothing keeps running
// on a node that has left the scene. Code that must reach a node later (a delayed
// function) holds `weakRef()` and does nothing once it has expired.
//
// Coordinates: points, x right, y up; the rotation is in degrees, clockwise. A node's
// local space has its origin at the lower-left corner of its content; `position` is
// where its anchor point (a fraction of the content size) sits in the parent.
//
// Children are kept in drawing order: by local z-order, equal z-orders in the order they
// were added (or last re-ordered). Children with a negative z-order are drawn behind
// their parent, the others in front.
//
// Opacity and colour cascade: when a node has cascading opacity on, its children's
// displayed opacity is their own times its displayed opacity / 255 (likewise colour).
#include "Platform/Scene/Color.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Action;
class Canvas;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kInvalidTag = -1;

    static std::shared_ptr<Node> create();

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------
    // Adding a node that already has a parent (or null, or the node itself, or one of its
    // ancestors) is refused with a log line.
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZOrder);
    void addChild(std::shared_ptr<Node> child, int localZOrder, int tag);
    void addChild(std::shared_ptr<Node> child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }
    // In drawing order.
    const std::vector<std::shared_ptr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // First direct child with that tag or name (in drawing order), or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    // Owning and weak references to this node (empty for a node not held by a shared_ptr).
    std::shared_ptr<Node> sharedRef() { return weak_from_this().lock(); }
    std::weak_ptr<Node> weakRef() { return weak_from_this(); }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry -----------------------------------------------------------------------
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The x scale (the uniform scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Local space -> parent space.
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The content rectangle in the parent's space (bounds, when rotated).
    Rect getBoundingBox() const;
    // Whether a world point lies on the node's content rectangle.
    bool hitTest(const Vec2& world) const;

    // --- colour and opacity -----------------------------------------------------------
    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // What is drawn: own value combined with the ancestors that cascade.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // Grey drawing of this node only (not its children).
    void setGrayscale(bool on) { grey_ = on; }
    bool isGrayscale() const { return grey_; }

    // --- life in the running scene ------------------------------------------------------
    // Called when the node (with its subtree) joins / leaves the running scene. Actions
    // only advance, and touch and key listeners only receive input, while running.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and scheduled updates of this node and its subtree.
    void cleanup();

    // --- actions ------------------------------------------------------------------------
    // Starts `action` on this node and returns it (the node owns it). An action that is
    // already running on a node is refused (null, with a log line).
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const { return actions_.size(); }
    // Advances this node's actions by dt (the Director calls it every frame for the
    // nodes of the running scene).
    void updateActions(float dt);

    // --- drawing -------------------------------------------------------------------------
    // Draws the node and its subtree. `parentWorld` is the parent's node-to-world
    // transform; `inherited` the colour and opacity the parent passes down (white and 255
    // unless it cascades).
    void visit(Canvas& canvas, const Transform& parentWorld, Color4B inherited);
    // Draws the node itself; `displayed` is its displayed colour and opacity.
    virtual void draw(Canvas& canvas, const Transform& world, Color4B displayed);

private:
    void insertChild(std::shared_ptr<Node> child);
    void detachChild(size_t index, bool cleanup);
    bool isAncestorOf(const Node* n) const;

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Action>> actions_;
    uint64_t arrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    Color3B color_;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool grey_ = false;
    bool running_ = false;
};

} // namespace platform
