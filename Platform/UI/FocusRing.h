#pragma once
// Keyboard focus over the buttons under one node (a layout's root): Tab and Shift+Tab
// (move +1 / -1) go to the next or the previous button (a focusable widget, see
// Widget::setFocusable) that a tap could press now (touch-enabled, enabled, shown with
// all its ancestors), in reading order on the
// screen (rows from the top, each from the left); press() presses the button in focus
// the way a tap on its middle does, so its handler, its sound and its rules are the
// tap's. Buttons are looked up again at every move, so buttons that appear, hide or are
// disabled meanwhile are taken as they are; layers below the root (panels, dialogs) have
// rings of their own and are not entered.
//
// The button in focus carries a mark, a child node made by the mark maker at the
// button's size (drawn over it, centred), which goes when the focus leaves or the ring
// is cleared or destroyed.
#include "Platform/Scene/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Widget;

class FocusRing {
public:
    using MarkMaker = std::function<std::shared_ptr<Node>(const Size& buttonSize)>;

    FocusRing(Node* root, MarkMaker makeMark);
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // The buttons that can take the focus now, in reading order.
    std::vector<Widget*> candidates() const;
    // Moves the focus `step` buttons on (wrapping round); with nothing in focus, +1 goes
    // to the first and -1 to the last. False when no button can take it.
    bool move(int step);
    // Presses the button in focus; false when there is none (or it can no longer be
    // pressed, which drops the focus).
    bool press();
    // The button in focus, or null.
    Widget* focused() const;
    void clear();

private:
    void focus(Widget* widget);

    Node* root_;
    MarkMaker makeMark_;
    std::weak_ptr<Node> focused_;
    std::weak_ptr<Node> mark_;
};

} // namespace platform
