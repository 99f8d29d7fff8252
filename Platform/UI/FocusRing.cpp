/*
 * Finds the pressable widgets under a root, sorts them into reading order and moves a marked focus
 * among them. The list is built afresh for each move and press, so no widget pointers are kept
 * between calls. The focused widget and its mark are held weakly: either may vanish with its part
 * of the tree, and focused() then gives null.
 */
#include "Platform/UI/FocusRing.h"

#include "Platform/Scene/Layer.h"
#include "Platform/UI/Widget.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Buttons whose middles are closer than this in height are on one row.
constexpr float kRowPoints = 24.f;

bool shownInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Walks depth first and stops at nested layers, though the root may itself be a layer. A focusable
// widget ends its branch even when it cannot be pressed now.
void collect(Node* n, const Node* root, std::vector<Widget*>& out) {
    if (n != root && dynamic_cast<Layer*>(n)) return; // a layer of its own
    auto* w = dynamic_cast<Widget*>(n);
    if (w && w->isFocusable()) {
        if (w->isTouchEnabled() && w->isEnabled() && w->isRunning() && shownInTree(w)) out.push_back(w);
        return; // buttons inside buttons are not buttons of the layout
    }
    for (const auto& child : n->getChildren())
        collect(child.get(), root, out);
}

Vec2 middleOf(const Node* n) {
    const Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

} // namespace

FocusRing::FocusRing(Node* root, MarkMaker makeMark) : root_(root), makeMark_(std::move(makeMark)) {}

FocusRing::~FocusRing() {
    clear();
}

std::vector<Widget*> FocusRing::candidates() const {
    std::vector<Widget*> out;
    if (root_) collect(root_, root_, out);
    struct Placed {
        Widget* widget;
        long row;
        float x;
    };
    std::vector<Placed> placed;
    for (Widget* w : out) {
        const Vec2 m = middleOf(w);
        // Heights fall into bands of 24 points, negated because y points up: middles at 600 and
        // 590 both give row -25, while 560 gives -23 and sorts after them.
        placed.push_back({w, std::lround(-m.y / kRowPoints), m.x});
    }
    // Widgets with the same row and x keep their tree order, so repeated moves visit them
    // consistently.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.x < b.x;
    });
    for (size_t i = 0; i < placed.size(); ++i)
        out[i] = placed[i].widget;
    return out;
}

Widget* FocusRing::focused() const {
    // The cast holds because focus() stores nothing but widgets here.
    return static_cast<Widget*>(focused_.lock().get());
}

bool FocusRing::move(int step) {
    const std::vector<Widget*> list = candidates();
    if (list.empty()) {
        clear();
        return false;
    }
    const int n = int(list.size());
    const auto at = std::find(list.begin(), list.end(), focused());
    // The remainder is taken twice because it can be negative: from index 0 of 5, a step of -1
    // gives -1, then 4.
    int next;
    if (at == list.end())
        next = step >= 0 ? 0 : n - 1;
    else
        next = ((int(at - list.begin()) + step) % n + n) % n;
    focus(list[size_t(next)]);
    return true;
}

bool FocusRing::press() {
    Widget* w = focused();
    if (!w) return false;
    const std::vector<Widget*> list = candidates();
    if (std::find(list.begin(), list.end(), w) == list.end()) {
        clear();
        return false;
    }
    // Kept alive through its own handler, which may close the dialog it is on.
    const auto keep = w->weakRef().lock();
    const Vec2 middle = middleOf(w);
    // A refused touch gets no matching end, and the press counts as not made.
    if (!w->onTouchBegan(middle)) return false;
    w->onTouchEnded(middle);
    return true;
}

void FocusRing::focus(Widget* widget) {
    // The same widget is marked again if its mark has gone.
    if (widget == focused() && !mark_.expired()) return;
    clear();
    focused_ = widget->weakRef();
    if (!makeMark_) return;
    const Size size = widget->getContentSize();
    auto mark = makeMark_(size);
    if (!mark) return;
    mark->setAnchorPoint({0.5f, 0.5f});
    mark->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Stored before the move below empties the pointer; the widget's child list then keeps the
    // mark alive.
    mark_ = mark;
    widget->addChild(std::move(mark), 1000);
}

void FocusRing::clear() {
    if (auto mark = mark_.lock()) mark->removeFromParent();
    mark_.reset();
    focused_.reset();
}

} // namespace platform
