/*
 * Fills the node's content rectangle with an optional colour, tinted at draw time so that the
 * stored colour stays unchanged.
 */
#include "Platform/UI/Panel.h"

#include "Platform/Scene/Canvas.h"

namespace platform {

std::shared_ptr<Panel> Panel::create() {
    return std::make_shared<Panel>();
}

Panel::Panel() {
    setCascadeOpacityEnabled(true);
}

void Panel::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    if (!background_) return;
    // The node's displayed colour and opacity tint the background colour.
    const Color4B c{static_cast<uint8_t>(background_->r * displayed.r / 255),
                    static_cast<uint8_t>(background_->g * displayed.g / 255),
                    static_cast<uint8_t>(background_->b * displayed.b / 255),
                    static_cast<uint8_t>(background_->a * displayed.a / 255)};
    canvas.fillRect(world, getContentSize(), c);
}

} // namespace platform
