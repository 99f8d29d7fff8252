#pragma once
// The small walnut controls of the sheets drawn in code (the move list, "My games"): a
// label in the game's text font and a half-size walnut button with a paper title.
#include <memory>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace SheetWidgets {

inline constexpr const char* kFont = "res/Font/Roboto-Regular.ttf";

// Null only when no font at all can be loaded.
std::shared_ptr<platform::Label> label(float fontSize);
// Null when the button picture cannot be loaded. `scale` 0.5 makes it 120 x 42 points.
std::shared_ptr<platform::Button> button(int tag, const char* name, float titleSize, float scale = 0.5f);

} // namespace SheetWidgets
