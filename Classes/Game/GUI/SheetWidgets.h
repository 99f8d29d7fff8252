#pragma once
// The small walnut controls of the sheets drawn in code (the move list, "My games"): a
// label in the game's text font and a half-size walnut button with a paper title.
#include "Platform/Scene/Color.h"

#include <memory>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace SheetWidgets {

inline constexpr const char* kFont = "res/Font/Roboto-Regular.ttf";
// The characters of the Chinese move notation only.
inline constexpr const char* kNotationFont = "res/Font/NotationCJK.otf";
// The sheets' colours (docs/art.md): the walnut-dark sheet, paper text, gold titles.
inline constexpr platform::Color4B kSheet{58, 32, 18, 250};
inline constexpr platform::Color4B kPaper{246, 233, 209, 255};
inline constexpr platform::Color4B kGold{226, 176, 72, 255};

// Null only when no font at all can be loaded.
std::shared_ptr<platform::Label> label(float fontSize, const char* font = kFont);
// Null when the button picture cannot be loaded. `scale` 0.5 makes it 120 x 42 points.
std::shared_ptr<platform::Button> button(int tag, const char* name, float titleSize, float scale = 0.5f);

} // namespace SheetWidgets
