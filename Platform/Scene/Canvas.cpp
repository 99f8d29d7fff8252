/*
 * Keeps the frame size, view transform and clip stack that concrete canvases share. Each clip is
 * stored in pixels, already cut to the one around it, so the top of the stack is all a drawing
 * operation needs.
 */
#include "Platform/Scene/Canvas.h"

#include "Platform/Scene/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A float coordinate as an int, saturated (NaN becomes the low end).
int toInt(float v) {
    if (!(v > -1e8f)) return -100000000;
    if (v > 1e8f) return 100000000;
    return int(v);
}

} // namespace

Canvas::Canvas(int width, int height) {
    // Named with its class because a virtual call in a constructor would not reach a derived
    // override anyway.
    Canvas::resize(width, height);
}

// Sizes below 1 become 1. A view set by the caller is replaced, so it has to be set again
// afterwards.
void Canvas::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    view_ = {1.f, 0.f, 0.f, -1.f, 0.f, float(height_)};
    clips_.clear();
}

Canvas::PixelBox Canvas::clipBox() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    return clips_.back();
}

void Canvas::pushClip(const Rect& worldRect) {
    const Rect r = view_.applyToRect(worldRect);
    const PixelBox outer = clipBox();
    PixelBox b{toInt(std::round(r.minX())), toInt(std::round(r.minY())), toInt(std::round(r.maxX())),
               toInt(std::round(r.maxY()))};
    // Each low edge is clamped first and then bounds its high edge, so x0 <= x1 holds even without
    // overlap: 60 to 80 inside 0 to 50 gives the empty box 50 to 50.
    b.x0 = std::clamp(b.x0, outer.x0, outer.x1);
    b.x1 = std::clamp(b.x1, b.x0, outer.x1);
    b.y0 = std::clamp(b.y0, outer.y0, outer.y1);
    b.y1 = std::clamp(b.y1, b.y0, outer.y1);
    clips_.push_back(b);
    clipChanged();
}

void Canvas::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    clipChanged();
}

Image Canvas::toImage() const {
    const uint8_t* p = pixels();
    return Image(width_, height_, std::vector<uint8_t>(p, p + size_t(width_) * size_t(height_) * 4));
}

} // namespace platform
