/*
 * Fills the node's content box with its displayed colour, which already carries the inherited tint
 * and opacity.
 */
#include "Platform/Scene/LayerColor.h"

#include "Platform/Scene/Canvas.h"

namespace platform {

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    return std::make_shared<LayerColor>(color);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = std::make_shared<LayerColor>(color);
    l->setContentSize({width, height});
    return l;
}

LayerColor::LayerColor(Color4B color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

void LayerColor::draw(Canvas& canvas, const Transform& world, Color4B displayed) {
    Color4B c = displayed;
    // The weights add up to 256, so white stays 255 after the shift; alpha is left alone.
    if (isGrayscale()) c.r = c.g = c.b = uint8_t((c.r * 77 + c.g * 150 + c.b * 29) >> 8);
    canvas.fillRect(world, getContentSize(), c);
}

} // namespace platform
