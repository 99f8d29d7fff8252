/*
 * Places the button in the clock's own parent, so the clock's position can be used directly: 116
 * to its right at the same height.
 */
#include "Classes/Game/GUI/RoomTurnButton.h"

#include "Platform/UI/Button.h"

namespace {

constexpr const char* kPicture = "res/Game/GUIRoom/btnTurn.png";
constexpr float kScale = 0.72f;
constexpr float kRightOfClock = 116.0f;

} // namespace

platform::Button* RoomTurnButton::add(platform::Node* clock) {
    platform::Node* place = clock ? clock->getParent() : nullptr;
    auto button = platform::Button::create(kPicture);
    if (!place || !button) return nullptr;
    button->setTag(kTag);
    button->setName("btnTurn");
    button->setScale(kScale);
    button->setPosition({clock->getPositionX() + kRightOfClock, clock->getPositionY()});
    place->addChild(button);
    // The parent now owns the button; the pointer is good while it stays there.
    return button.get();
}
