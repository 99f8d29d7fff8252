#pragma once
// The sign that the computer is thinking, beside its clock: three dots that light up in
// turn and the seconds it has been thinking ("Thinking 4 s", "Đang nghĩ 4 giây"). Hidden
// until shown; the game screen shows it for as long as a search of the computer runs.
#include "Platform/Scene/Node.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Text;
}

class ThinkingMark : public platform::Node {
public:
    static constexpr float kDotStep = 0.25f;

    static std::shared_ptr<ThinkingMark> create();

    // Shows the mark with the whole seconds of `seconds` (the dots start on the first call).
    void show(float seconds);
    void hide();
    // The seconds text in the player's language, for the whole seconds of `seconds`.
    static std::string text(int seconds);

    platform::Text* getLabel() const { return label_; }

private:
    void build();

    platform::Text* label_ = nullptr;
    std::array<platform::Text*, 3> dots_{};
    int shownSeconds_ = -1;
};
