/*
 * Sets one opacity on all the descendants of a node by recursion, and turns fade progress into
 * that opacity.
 */
#include "BaseCode/Common/TreeFade.h"

#include "Platform/Scene/Node.h"

#include <algorithm>

namespace TreeFade {

void setSubtreeOpacity(platform::Node* node, uint8_t opacity) {
    if (!node) return;
    for (const auto& child : node->getChildren()) {
        child->setOpacity(opacity);
        setSubtreeOpacity(child.get(), opacity);
    }
}

uint8_t opacityAt(float t) {
    // Clamping first keeps the conversion within a byte; t = 0.5 gives 127.5, stored as 127.
    return uint8_t(std::clamp(t, 0.f, 1.f) * 255.f);
}

} // namespace TreeFade
