#include "Platform/Scene/Canvas.h"

#include "Platform/Scene/Image.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// x / 255, rounded, for x in [0, 255 * 255].
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The pixels x in [xs, xe) of one row where the unit-square coordinate u0 + du * k stays
// in [0, 1) (k = x - xBase). Returns false when the row misses the square.
inline bool spanOf(float u0, float du, int xBase, int& xs, int& xe) {
    if (std::fabs(du) < 1e-12f) return u0 >= 0.f && u0 < 1.f;
    // u0 + du * k in [0, 1)  <=>  k in [lo, hi)
    float lo = -u0 / du, hi = (1.f - u0) / du;
    if (lo > hi) std::swap(lo, hi);
    xs = std::max(xs, xBase + int(std::ceil(lo)));
    xe = std::min(xe, xBase + int(std::ceil(hi)));
    return xs < xe;
}

} // namespace

Canvas::Canvas(int width, int height) : width_(0), height_(0) { resize(width, height); }

void Canvas::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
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
    PixelBox b{int(std::lround(r.minX())), int(std::lround(r.minY())), int(std::lround(r.maxX())),
               int(std::lround(r.maxY()))};
    b.x0 = std::clamp(b.x0, outer.x0, outer.x1);
    b.x1 = std::clamp(b.x1, b.x0, outer.x1);
    b.y0 = std::clamp(b.y0, outer.y0, outer.y1);
    b.y1 = std::clamp(b.y1, b.y0, outer.y1);
    clips_.push_back(b);
}

void Canvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Canvas::clear(Color4B color) {
    uint8_t px[4] = {color.r, color.g, color.b, color.a};
    uint32_t word;
    std::memcpy(&word, px, 4);
    uint32_t* p = reinterpret_cast<uint32_t*>(pixels_.data());
    std::fill(p, p + size_t(width_) * size_t(height_), word);
}

void Canvas::fillRect(const Transform& world, const Size& size, Color4B color) {
    if (color.a == 0 || size.width <= 0.f || size.height <= 0.f) return;
    const Transform m = view_ * world * Transform::scaling(size.width, size.height);
    if (std::fabs(m.determinant()) < 1e-9f) return;
    const Transform inv = m.inverse();
    const Rect bounds = m.applyToRect({0.f, 0.f, 1.f, 1.f});
    const PixelBox clip = clipBox();
    const int bx0 = std::max(clip.x0, int(std::floor(bounds.minX())));
    const int bx1 = std::min(clip.x1, int(std::ceil(bounds.maxX())));
    const int by0 = std::max(clip.y0, int(std::floor(bounds.minY())));
    const int by1 = std::min(clip.y1, int(std::ceil(bounds.maxY())));
    const unsigned a = color.a;
    const unsigned pr = div255(color.r * a), pg = div255(color.g * a), pb = div255(color.b * a);
    const unsigned keep = 255 - a;
    for (int y = by0; y < by1; ++y) {
        const float cx = float(bx0) + 0.5f, cy = float(y) + 0.5f;
        const float u0 = inv.a * cx + inv.c * cy + inv.tx;
        const float v0 = inv.b * cx + inv.d * cy + inv.ty;
        int xs = bx0, xe = bx1;
        if (!spanOf(u0, inv.a, bx0, xs, xe) || !spanOf(v0, inv.b, bx0, xs, xe)) continue;
        uint8_t* p = pixels_.data() + (size_t(y) * width_ + xs) * 4;
        for (int x = xs; x < xe; ++x, p += 4) {
            p[0] = uint8_t(pr + div255(p[0] * keep));
            p[1] = uint8_t(pg + div255(p[1] * keep));
            p[2] = uint8_t(pb + div255(p[2] * keep));
            p[3] = uint8_t(a + div255(p[3] * keep));
        }
    }
}

void Canvas::drawTexture(const Transform& world, const Texture& texture, const Rect& texels, const Size& size,
                         Color4B tint, bool grey) {
    if (tint.a == 0 || size.width <= 0.f || size.height <= 0.f || texture.width() == 0) return;
    // Texel rectangle, clamped to the texture.
    const int tw = texture.width(), th = texture.height();
    const int sx0 = std::clamp(int(std::floor(texels.minX())), 0, tw - 1);
    const int sy0 = std::clamp(int(std::floor(texels.minY())), 0, th - 1);
    const int sx1 = std::clamp(int(std::ceil(texels.maxX())) - 1, sx0, tw - 1);
    const int sy1 = std::clamp(int(std::ceil(texels.maxY())) - 1, sy0, th - 1);

    const Transform m = view_ * world * Transform::scaling(size.width, size.height);
    if (std::fabs(m.determinant()) < 1e-9f) return;
    const Transform inv = m.inverse();
    const Rect bounds = m.applyToRect({0.f, 0.f, 1.f, 1.f});
    const PixelBox clip = clipBox();
    const int bx0 = std::max(clip.x0, int(std::floor(bounds.minX())));
    const int bx1 = std::min(clip.x1, int(std::ceil(bounds.maxX())));
    const int by0 = std::max(clip.y0, int(std::floor(bounds.minY())));
    const int by1 = std::min(clip.y1, int(std::ceil(bounds.maxY())));
    if (bx0 >= bx1 || by0 >= by1) return;

    // Unit square (u right, v up) -> texel coordinates, in 16.16 fixed point.
    const double tsw = texels.size.width, tsh = texels.size.height;
    const int64_t dTxDx = int64_t(inv.a * tsw * 65536.0), dTyDx = int64_t(-inv.b * tsh * 65536.0);

    const unsigned ka = tint.a;
    const unsigned kr = div255(tint.r * ka), kg = div255(tint.g * ka), kb = div255(tint.b * ka);
    const bool plain = !grey && ka == 255 && kr == 255 && kg == 255 && kb == 255;
    const bool copy = plain && texture.opaque();
    const uint8_t* src = texture.pixels();

    for (int y = by0; y < by1; ++y) {
        const float cx = float(bx0) + 0.5f, cy = float(y) + 0.5f;
        const float u0 = inv.a * cx + inv.c * cy + inv.tx;
        const float v0 = inv.b * cx + inv.d * cy + inv.ty;
        int xs = bx0, xe = bx1;
        if (!spanOf(u0, inv.a, bx0, xs, xe) || !spanOf(v0, inv.b, bx0, xs, xe)) continue;
        const double us = u0 + inv.a * (xs - bx0), vs = v0 + inv.b * (xs - bx0);
        int64_t fx = int64_t((texels.minX() + us * tsw) * 65536.0);
        int64_t fy = int64_t((texels.minY() + (1.0 - vs) * tsh) * 65536.0);
        uint8_t* p = pixels_.data() + (size_t(y) * width_ + xs) * 4;
        for (int x = xs; x < xe; ++x, p += 4, fx += dTxDx, fy += dTyDx) {
            const int ix = std::clamp(int(fx >> 16), sx0, sx1);
            const int iy = std::clamp(int(fy >> 16), sy0, sy1);
            const uint8_t* s = src + (size_t(iy) * tw + ix) * 4;
            if (copy) {
                std::memcpy(p, s, 4);
                continue;
            }
            unsigned r = s[0], g = s[1], b = s[2], a = s[3];
            if (a == 0) continue;
            if (grey) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
            if (!plain) {
                r = div255(r * kr);
                g = div255(g * kg);
                b = div255(b * kb);
                a = div255(a * ka);
                if (a == 0) continue;
            }
            if (a == 255) {
                p[0] = uint8_t(r);
                p[1] = uint8_t(g);
                p[2] = uint8_t(b);
                p[3] = 255;
                continue;
            }
            const unsigned keep = 255 - a;
            p[0] = uint8_t(std::min(255u, r + div255(p[0] * keep)));
            p[1] = uint8_t(std::min(255u, g + div255(p[1] * keep)));
            p[2] = uint8_t(std::min(255u, b + div255(p[2] * keep)));
            p[3] = uint8_t(std::min(255u, a + div255(p[3] * keep)));
        }
    }
}

Image Canvas::toImage() const { return Image(width_, height_, pixels_); }

} // namespace platform
