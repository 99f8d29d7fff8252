#pragma once
// The standard title treatment every screen and dialog gives its buttons in
// customButton: the title label 2 points higher, with a black outline of width 2.
#include "Platform/UI/Button.h"

inline void standardButtonTitle(platform::Button* button) {
    if (!button) return;
    if (auto* title = button->getTitleRenderer()) {
        title->setPositionY(title->getPositionY() + 2);
        title->enableOutline({0, 0, 0, 255}, 2);
    }
}
