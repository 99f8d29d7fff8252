/*
 * Resolves stored fractions against the parent's content size in a walk from the top down; the
 * root itself keeps its size. Under a root 400 wide, a width of 0.5 inside a width of 0.5 becomes
 * 100.
 */
#include "Platform/UI/LayoutPass.h"

#include "Platform/UI/Widget.h"

namespace platform {

void LayoutPass::run(Node* root) {
    if (!root) return;
    const Size base = root->getContentSize();
    for (const std::shared_ptr<Node>& child : root->getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            if (const auto& f = w->getSizePercent())
                w->setContentSize({base.width * f->x, base.height * f->y});
            if (const auto& f = w->getPositionPercent())
                w->setPosition(base.width * f->x, base.height * f->y);
        }
        run(child.get());
    }
}

} // namespace platform
