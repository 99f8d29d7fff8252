#pragma once
// The title treatment the screens and dialogs give each button of their layouts while
// it is prepared (customButton): the title label moves up two points and gets an outline,
// black and 2 wide unless the dialog asks for its own colour. Texts that a translation
// can make too long are shrunk to the room they have.
#include "Platform/Scene/Color.h"

#include <vector>

namespace platform {
class Button;
class Node;
} // namespace platform

namespace ButtonTitle {

inline constexpr platform::Color4B kOutline{0, 0, 0, 255};
inline constexpr int kOutlineWidth = 2;
// The outlines of paper titles on the theme's two button faces: lacquer deep on red
// lacquer (btnOK), walnut dark on walnut (btnCancel).
inline constexpr platform::Color4B kOnLacquer{116, 18, 18, 255};
inline constexpr platform::Color4B kOnWalnut{58, 32, 18, 255};

// Nothing for a null button or one without a title label.
void standard(platform::Button* button);
// Replaces the outline of the title (after `standard`, which placed it).
void outline(platform::Button* button, platform::Color4B color, int width = kOutlineWidth);
// Shrinks the title of a button to the button's width less `margin` on each side when the
// text is wider (a long translation); a title that fits keeps its size.
void fitTitle(platform::Button* button, float margin);
// The same for any node: scaled down to `width` when wider, else at scale 1.
void shrinkToWidth(platform::Node* node, float width);
// A row of texts read together (names on cards, titles of a dialog's buttons): all get
// the one scale that fits the widest of them into `width`, so they show at one size.
// Null nodes are skipped.
void shrinkTogether(const std::vector<platform::Node*>& nodes, float width);

} // namespace ButtonTitle
