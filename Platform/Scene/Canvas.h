#pragma once
// What the scene graph draws on: a frame of pixels (rows from the top) and the few
// drawing operations nodes need. Nodes draw in their own space; the canvas maps world
// points (design points, y up) to pixels with its view transform. Two kinds exist: the
// software canvas (headless runs, screenshots, tests) and the SDL renderer's (a window,
// on the graphics card where there is one).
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
    virtual ~Canvas() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // A new frame size; the view becomes a plain y flip and the clips are dropped.
    virtual void resize(int width, int height);

    // World (design points, y up) to pixels (y down). Starts as a plain y flip.
    void setViewTransform(const Transform& worldToPixels) { view_ = worldToPixels; }
    const Transform& viewTransform() const { return view_; }

    // Pixels outside the clip rectangle (in world points) are left alone; widgets that
    // clip their children push one. Nested clips intersect.
    void pushClip(const Rect& worldRect);
    void popClip();

    virtual void clear(Color4B color) = 0;
    // Fills the rectangle (0, 0)-(size) of a node whose node-to-world transform is `world`.
    virtual void fillRect(const Transform& world, const Size& size, Color4B color) = 0;
    // Draws the part `texels` of `texture` (in texels, origin at the top-left corner)
    // stretched over the rectangle (0, 0)-(size) of the node. `tint` multiplies the
    // colour and its alpha is the opacity; `grey` draws the luminance only.
    virtual void drawTexture(const Transform& world, const Texture& texture, const Rect& texels,
                             const Size& size, Color4B tint, bool grey = false) = 0;

    // The frame drawn so far as RGBA bytes, rows from the top (read back from the
    // graphics card where the frame lives there).
    virtual const uint8_t* pixels() const = 0;
    Image toImage() const;

protected:
    Canvas(int width, int height);

    struct PixelBox {
        int x0, y0, x1, y1; // half-open
    };
    // The innermost clip in pixels, or the whole frame.
    PixelBox clipBox() const;
    // Called after every push or pop of a clip.
    virtual void clipChanged() {}

private:
    int width_ = 1;
    int height_ = 1;
    Transform view_;
    std::vector<PixelBox> clips_;
};

} // namespace platform
