#pragma once
// What the two tree fades share: giving every descendant of a node one opacity.
#include <cstdint>

namespace platform {
class Node;
}

namespace TreeFade {

// Every descendant of `node` (not the node itself), depth-first in child order.
void setSubtreeOpacity(platform::Node* node, uint8_t opacity);

// The opacity of the descendants at progress t: t x 255 truncated, t clamped to [0, 1].
uint8_t opacityAt(float t);

} // namespace TreeFade
