#pragma once
// The count of hints left on the hint button: gold figures on a small walnut disc at the
// button's top right corner (docs/art.md). A figure needs no words in either language.
#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class Sprite;
} // namespace platform

class HintBadge {
public:
    // Puts the badge on `button` (nothing when the button is null).
    void attach(platform::Button* button);
    void show(int left);
    // The figure shown ("" before attach).
    std::string text() const;

private:
    platform::Sprite* disc_ = nullptr;
    platform::Label* count_ = nullptr;
};
