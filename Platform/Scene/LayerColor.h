#pragma once
// A layer filled with one colour: the node colour, and the colour's alpha as the node's
// opacity (so fades and cascading opacity act on it).
#include "Platform/Scene/Layer.h"

namespace platform {

class LayerColor : public Layer {
public:
    // Covers the visible size.
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);

    explicit LayerColor(Color4B color);

    void draw(Canvas& canvas, const Transform& world, Color4B displayed) override;
};

} // namespace platform
