/*
 * Turns dispatcher touches into widget states and callbacks. A listener is registered while the
 * widget is running and touch-enabled, and forwards each touch to the onTouch methods. A claimed
 * touch sets tracking_, and moves, ends and cancels are ignored without it. Each step updates the
 * highlight and calls the subclass hooks before the user's callback.
 */
#include "Platform/UI/Widget.h"

#include "Platform/Core/Director.h"
#include "Platform/Scene/TouchListener.h"

namespace platform {

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() = default;

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Outside a running scene only the flag is set; onEnter registers the listener later.
    if (on && isRunning()) registerListener();
    if (!on) {
        // Ends a touch in progress while its state is still there, so the callback gets its
        // Cancelled; once the listener is gone no further touch events would arrive.
        onTouchCancelled();
        unregisterListener();
    }
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) onTouchCancelled();
    onPressStateChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

void Widget::onExit() {
    onTouchCancelled();
    unregisterListener();
    Node::onExit();
}

void Widget::registerListener() {
    if (listener_) return;
    auto listener = TouchListener::create();
    listener->setSwallowTouches(swallow_);
    listener->onBegan = [this](Touch& t) { return onTouchBegan(t.getLocation()); };
    listener->onMoved = [this](Touch& t) { onTouchMoved(t.getLocation()); };
    listener->onEnded = [this](Touch& t) { onTouchEnded(t.getLocation()); };
    listener->onCancelled = [this](Touch&) { onTouchCancelled(); };
    // Kept only when the dispatcher accepts it, so a null listener_ means not registered and a
    // later call can try again.
    if (Director::instance().getEventDispatcher().addTouchListener(listener, this))
        listener_ = std::move(listener);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    Director::instance().getEventDispatcher().removeTouchListener(listener_.get());
    listener_.reset();
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::hitTestWidget(const Vec2& world) const {
    return hitTest(world);
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::fire(TouchPhase phase) {
    if (!callback_) return;
    // The callback may drop this widget's last owner (a dialog closing itself): keep it
    // alive until the call returns.
    std::shared_ptr<Node> keep = weakRef().lock();
    // A copy, because the callback may install another one on this widget while it is running.
    TouchCallback callback = callback_;
    callback(this, phase);
}

bool Widget::onTouchBegan(const Vec2& location) {
    // While one touch is tracked a second one is refused, so the phases of two touches never mix.
    if (!touchEnabled_ || !enabled_ || tracking_ || !isVisibleInTree() || !hitTestWidget(location))
        return false;
    tracking_ = true;
    setHighlighted(true);
    onTouchAt(location);
    fire(TouchPhase::Began);
    return true;
}

void Widget::onTouchMoved(const Vec2& location) {
    if (!tracking_) return;
    // Sliding off the widget drops the highlight and sliding back restores it; the touch stays
    // claimed either way.
    setHighlighted(hitTestWidget(location));
    onTouchAt(location);
    fire(TouchPhase::Moved);
}

void Widget::onTouchEnded(const Vec2& location) {
    if (!tracking_) return;
    // Cleared before the hooks and the callback: if one of them disables the widget or takes it
    // off the scene, onTouchCancelled finds nothing to cancel and the touch gets a single final
    // phase.
    tracking_ = false;
    // Tested before the hooks run, since onClicked could move or resize the widget.
    const bool inside = hitTestWidget(location);
    setHighlighted(false);
    if (inside) onClicked();
    fire(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::onTouchCancelled() {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    fire(TouchPhase::Cancelled);
}

Widget* Widget::seekByName(Node* start, const std::string& name) {
    if (!start) return nullptr;
    if (auto* widget = dynamic_cast<Widget*>(start); widget && widget->getName() == name) return widget;
    // The start node may be a plain node, but below it a plain node hides its whole subtree from
    // the search.
    for (const std::shared_ptr<Node>& child : start->getChildren())
        if (dynamic_cast<Widget*>(child.get()))
            if (Widget* found = seekByName(child.get(), name)) return found;
    return nullptr;
}

} // namespace platform
