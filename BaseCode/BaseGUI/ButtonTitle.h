#pragma once
// The title treatment the screens and dialogs give each button of their layouts while
// it is prepared (customButton): the title label moves up two points and gets an outline,
// black and 2 wide unless the dialog asks for its own colour. Texts that a translation
// can make too long are shrunk to the room they have.
#include "Platform/Scene/Color.h"

namespace platform {
class Button;
class Node;
} // namespace platform

namespace ButtonTitle {

inline constexpr platform::Color4B kOutline{0, 0, 0, 255};
inline constexpr int kOutlineWidth = 2;

// Nothing for a null button or one without a title label.
void standard(platform::Button* button);
// Replaces the outline of the title (after `standard`, which placed it).
void outline(platform::Button* button, platform::Color4B color, int width = kOutlineWidth);
// Shrinks the title of a button to the button's width less `margin` on each side when the
// text is wider (a long translation); a title that fits keeps its size.
void fitTitle(platform::Button* button, float margin);
// The same for any node: scaled down to `width` when wider, else at scale 1.
void shrinkToWidth(platform::Node* node, float width);

} // namespace ButtonTitle
