#pragma once
// The software renderer: an RGBA frame buffer in pixels (rows from the top) and the
// few drawing operations the scene graph needs. Nodes draw in their own space; the
// canvas maps world points (design points, y up) to pixels with its view transform.
#include "Platform/Scene/Color.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Transform.h"

#include <cstdint>
#include <vector>

namespace platform {

class Image;
class Texture;

class Canvas {
public:
    Canvas(int width, int height);

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // World (design points, y up) to pixels (y down). Starts as a plain y flip.
    void setViewTransform(const Transform& worldToPixels) { view_ = worldToPixels; }
    const Transform& viewTransform() const { return view_; }

    // Pixels outside the clip rectangle (in world points) are left alone; widgets that
    // clip their children push one. Nested clips intersect.
    void pushClip(const Rect& worldRect);
    void popClip();

    void clear(Color4B color);
    // Fills the rectangle (0, 0)-(size) of a node whose node-to-world transform is `world`.
    void fillRect(const Transform& world, const Size& size, Color4B color);
    // Draws the part `texels` of `texture` (in texels, origin at the top-left corner)
    // stretched over the rectangle (0, 0)-(size) of the node. `tint` multiplies the
    // colour and its alpha is the opacity; `grey` draws the luminance only.
    void drawTexture(const Transform& world, const Texture& texture, const Rect& texels, const Size& size,
                     Color4B tint, bool grey = false);

    const uint8_t* pixels() const { return pixels_.data(); }
    Image toImage() const;

private:
    struct PixelBox {
        int x0, y0, x1, y1; // half-open
    };

    PixelBox clipBox() const;

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    Transform view_;
    std::vector<PixelBox> clips_;
};

} // namespace platform
