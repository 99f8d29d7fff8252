#pragma once
// The base of every control of a layout: a node that can take the single touch, with an
// enabled state, a swallowing switch, a touch callback with four phases, and the layout
// data the layout file gives it (relative position and size, the custom property).
//
// Touch: a touch-enabled widget claims a touch that begins on its content rectangle
// while it is enabled and it and all its ancestors are visible; the callback then gets
// Began, Moved for each move, and at the end Ended when the touch is released on the
// widget, Cancelled when it is released elsewhere or cancelled. A swallowing widget
// (the default) keeps a touch it claimed from the listeners behind it.
#include "Platform/Scene/Node.h"
#include "Platform/Scene/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class TouchListener;

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    static std::shared_ptr<Widget> create();
    Widget();

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touch (a touch in progress is cancelled).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // True between a claimed Began and the end, while the touch is on the widget.
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    // Whether the keyboard focus can stop on the widget (FocusRing): buttons can, and any
    // control a screen makes pressable; panels that only keep taps from what is behind
    // them cannot.
    void setFocusable(bool on) { focusable_ = on; }
    bool isFocusable() const { return focusable_; }

    // Layout data. A relative position or size is a fraction of the parent's content
    // size, applied by the layout pass (LayoutPass::run).
    void setPositionPercent(std::optional<Vec2> fraction) { positionPercent_ = fraction; }
    const std::optional<Vec2>& getPositionPercent() const { return positionPercent_; }
    void setSizePercent(std::optional<Vec2> fraction) { sizePercent_ = fraction; }
    const std::optional<Vec2>& getSizePercent() const { return sizePercent_; }
    // The free string a layout attaches to a node; absent on nodes that have none.
    void setCustomProperty(std::optional<std::string> text) { customProperty_ = std::move(text); }
    const std::optional<std::string>& getCustomProperty() const { return customProperty_; }

    // The widget search of layouts: `start` itself when it is a widget of that name, else
    // the widgets among its children, depth-first in child order (nodes that are not
    // widgets are not entered). Null when none matches.
    static Widget* seekByName(Node* start, const std::string& name);

    void onEnter() override;
    void onExit() override;

    // Touch handling, public so that tests and the layer framework can drive a widget
    // the way the dispatcher does. `location` is in world points.
    bool onTouchBegan(const Vec2& location);
    void onTouchMoved(const Vec2& location);
    void onTouchEnded(const Vec2& location);
    void onTouchCancelled();

protected:
    // Hooks for subclasses: the highlight or enabled state changed (a button shows its
    // pressed picture); a claimed touch began or moved at a world point (a slider follows
    // it). The defaults do nothing.
    virtual void onPressStateChanged() {}
    virtual void onTouchAt(const Vec2&) {}
    // A claimed touch was released on the widget (before the Ended callback).
    virtual void onClicked() {}
    // Whether a world point is on the widget (its content rectangle by default).
    virtual bool hitTestWidget(const Vec2& world) const;

private:
    bool isVisibleInTree() const;
    void registerListener();
    void unregisterListener();
    void setHighlighted(bool on);
    void fire(TouchPhase phase);

    std::shared_ptr<TouchListener> listener_;
    TouchCallback callback_;
    std::optional<Vec2> positionPercent_;
    std::optional<Vec2> sizePercent_;
    std::optional<std::string> customProperty_;
    bool touchEnabled_ = false;
    bool focusable_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
};

} // namespace platform
