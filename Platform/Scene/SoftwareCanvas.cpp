#include "Platform/Scene/SoftwareCanvas.h"

#include "Platform/Scene/Image.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// x / 255, rounded, for x in [0, 255 * 255].
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A float coordinate as an int, saturated (no overflow for huge or non-finite values:
// NaN becomes the low end, so nothing is drawn from it).
inline int toInt(float v) {
    if (!(v > -1e8f)) return -100000000;
    if (v > 1e8f) return 100000000;
    return int(v);
}

// The pixels x in [xs, xe) of one row where the unit-square coordinate u0 + du * k stays
// in [0, 1) (k = x - xBase). Returns false when the row misses the square.
inline bool spanOf(float u0, float du, int xBase, int& xs, int& xe) {
    if (std::fabs(du) < 1e-12f) return u0 >= 0.f && u0 < 1.f;
    // u0 + du * k in [0, 1)  <=>  k in [lo, hi)
    float lo = -u0 / du, hi = (1.f - u0) / du;
    if (lo > hi) std::swap(lo, hi);
    xs = std::max(xs, xBase + toInt(std::ceil(lo)));
    xe = std::min(xe, xBase + toInt(std::ceil(hi)));
    return xs < xe;
}

// Pixels as 32-bit words: bytes r, g, b, a in memory, so a is the top byte on the
// little-endian machines we build for.
inline uint32_t load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Every channel of a premultiplied pixel times k / 255.
inline uint32_t scalePixel(uint32_t v, unsigned k) {
    uint32_t rb = (v & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ga = ((v >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ga;
}

// a + (b - a) * w / 256 per channel, w in [0, 255].
inline uint32_t lerpPixel(uint32_t a, uint32_t b, unsigned w) {
    if (a == b) return a;
    const unsigned v = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ga = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ga;
}

// Premultiplied source over destination.
inline void blendOver(uint8_t* p, uint32_t src) {
    const unsigned a = src >> 24;
    if (a == 0) return;
    if (a == 255) {
        store(p, src);
        return;
    }
    store(p, src + scalePixel(load(p), 255 - a));
}

// The pixels the unit square covers under `m` (view * node * size), inside the clip box
// `clip` (half-open), and the inverse that maps a pixel centre back to the square; false
// for a degenerate or non-finite transform.
struct Footprint {
    Transform inv;
    int x0, x1, y0, y1;

    // Row y's pixels inside the square, [xs, xe), and the square's coordinates at the centre
    // of the row's pixel x0; false when the row misses the square.
    bool row(int y, int& xs, int& xe, float& u0, float& v0) const {
        const float cx = float(x0) + 0.5f, cy = float(y) + 0.5f;
        u0 = inv.a * cx + inv.c * cy + inv.tx;
        v0 = inv.b * cx + inv.d * cy + inv.ty;
        xs = x0;
        xe = x1;
        return spanOf(u0, inv.a, x0, xs, xe) && spanOf(v0, inv.b, x0, xs, xe);
    }
};
template <class Box> inline bool footprintOf(const Transform& m, const Box& clip, Footprint& f) {
    if (!(std::fabs(m.determinant()) >= 1e-9f) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    f.inv = m.inverse();
    const Rect bounds = m.applyToRect({0.f, 0.f, 1.f, 1.f});
    f.x0 = std::max(clip.x0, toInt(std::floor(bounds.minX())));
    f.x1 = std::min(clip.x1, toInt(std::ceil(bounds.maxX())));
    f.y0 = std::max(clip.y0, toInt(std::floor(bounds.minY())));
    f.y1 = std::min(clip.y1, toInt(std::ceil(bounds.maxY())));
    return true;
}

// A row of premultiplied pixels over the destination, four at a time where SSE2 is
// there (every x86-64), with the same rounding as blendOver.
void blendRow(uint8_t* dst, const uint8_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi32(255), c128 = _mm_set1_epi16(128);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + size_t(i) * 4));
        // Four transparent texels leave the pixels alone; four opaque ones replace them.
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (clear == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, c255)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + size_t(i) * 4), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + size_t(i) * 4));
        __m128i inv = _mm_sub_epi32(c255, alpha);
        inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inv, inv));
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inv, inv));
        lo = _mm_add_epi16(lo, c128);
        hi = _mm_add_epi16(hi, c128);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + size_t(i) * 4),
                         _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t t = load(src + size_t(i) * 4);
        store(dst + size_t(i) * 4, t + scalePixel(load(dst + size_t(i) * 4), 255 - (t >> 24)));
    }
}

// How a texel becomes a pixel: copied, blended, faded by the opacity, or tinted / grey.
enum class Mode { Copy, Blend, Fade, Tint };

struct Tint {
    unsigned r, g, b, a;
    bool grey;
};

template <Mode M> inline void putTexel(uint8_t* p, uint32_t texel, const Tint& k) {
    if constexpr (M == Mode::Copy) {
        store(p, texel);
    } else if constexpr (M == Mode::Blend) {
        blendOver(p, texel);
    } else if constexpr (M == Mode::Fade) {
        if (texel) blendOver(p, scalePixel(texel, k.a));
    } else {
        if ((texel >> 24) == 0) return;
        unsigned r = texel & 0xFF, g = (texel >> 8) & 0xFF, b = (texel >> 16) & 0xFF;
        if (k.grey) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
        r = div255(r * k.r);
        g = div255(g * k.g);
        b = div255(b * k.b);
        const unsigned a = div255((texel >> 24) * k.a);
        blendOver(p, r | (g << 8) | (b << 16) | (uint32_t(a) << 24));
    }
}

// One row of pixels from texel coordinates (16.16 fixed point) stepping by (dx, dy).
struct Span {
    uint8_t* dst;
    int count;
    int64_t fx, fy, dx, dy;
};

struct Source {
    const uint8_t* pixels;
    int width;
    int x0, y0, x1, y1; // texel bounds, inclusive
};

template <Mode M> void drawSpan(const Span& s, const Source& src, const Tint& k) {
    const int ix0 = int(s.fx >> 16), iy0 = int(s.fy >> 16);
    // One texel per pixel along a texel row (unrotated, unscaled): walk the row.
    if (s.dy == 0 && s.dx >= 65534 && s.dx <= 65538 && iy0 >= src.y0 && iy0 <= src.y1 && ix0 >= src.x0 &&
        ix0 + s.count - 1 <= src.x1) {
        const uint8_t* row = src.pixels + (size_t(iy0) * src.width + ix0) * 4;
        if constexpr (M == Mode::Copy) {
            std::memcpy(s.dst, row, size_t(s.count) * 4);
        } else if constexpr (M == Mode::Blend) {
            blendRow(s.dst, row, s.count);
        } else {
            uint8_t* p = s.dst;
            for (int i = 0; i < s.count; ++i, p += 4, row += 4)
                putTexel<M>(p, load(row), k);
        }
        return;
    }
    // Scaled or turned: each pixel mixes the four texels around its centre, never
    // reaching outside the frame (so atlas neighbours do not bleed in).
    int64_t fx = s.fx - 32768, fy = s.fy - 32768;
    uint8_t* p = s.dst;
    for (int i = 0; i < s.count; ++i, p += 4, fx += s.dx, fy += s.dy) {
        const int tx = int(fx >> 16), ty = int(fy >> 16);
        const unsigned wx = unsigned(fx >> 8) & 0xFF, wy = unsigned(fy >> 8) & 0xFF;
        const int x0 = std::clamp(tx, src.x0, src.x1), x1 = std::clamp(tx + 1, src.x0, src.x1);
        const int y0 = std::clamp(ty, src.y0, src.y1), y1 = std::clamp(ty + 1, src.y0, src.y1);
        const uint8_t* r0 = src.pixels + size_t(y0) * src.width * 4;
        const uint8_t* r1 = src.pixels + size_t(y1) * src.width * 4;
        const uint32_t top = lerpPixel(load(r0 + x0 * 4), load(r0 + x1 * 4), wx);
        const uint32_t bottom = lerpPixel(load(r1 + x0 * 4), load(r1 + x1 * 4), wx);
        putTexel<M == Mode::Copy ? Mode::Blend : M>(p, lerpPixel(top, bottom, wy), k);
    }
}

} // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height) : Canvas(width, height) {
    pixels_.assign(size_t(this->width()) * size_t(this->height()) * 4, 0);
}

void SoftwareCanvas::resize(int width, int height) {
    Canvas::resize(width, height);
    pixels_.assign(size_t(this->width()) * size_t(this->height()) * 4, 0);
}

void SoftwareCanvas::clear(Color4B color) {
    uint8_t px[4] = {color.r, color.g, color.b, color.a};
    uint32_t word;
    std::memcpy(&word, px, 4);
    uint32_t* p = reinterpret_cast<uint32_t*>(pixels_.data());
    std::fill(p, p + size_t(width()) * size_t(height()), word);
}

void SoftwareCanvas::fillRect(const Transform& world, const Size& size, Color4B color) {
    if (color.a == 0 || size.width <= 0.f || size.height <= 0.f) return;
    Footprint f;
    if (!footprintOf(viewTransform() * world * Transform::scaling(size.width, size.height), clipBox(), f))
        return;
    const unsigned a = color.a;
    const unsigned pr = div255(color.r * a), pg = div255(color.g * a), pb = div255(color.b * a);
    const uint32_t src = pr | (pg << 8) | (pb << 16) | (uint32_t(a) << 24);
    for (int y = f.y0; y < f.y1; ++y) {
        int xs, xe;
        float u0, v0;
        if (!f.row(y, xs, xe, u0, v0)) continue;
        uint8_t* p = pixels_.data() + (size_t(y) * width() + xs) * 4;
        if (a == 255) {
            uint32_t* w = reinterpret_cast<uint32_t*>(p);
            std::fill(w, w + (xe - xs), src);
            continue;
        }
        for (int x = xs; x < xe; ++x, p += 4)
            blendOver(p, src);
    }
}

void SoftwareCanvas::drawTexture(const Transform& world, const Texture& texture, const Rect& texels,
                                 const Size& size, Color4B tint, bool grey) {
    if (tint.a == 0 || size.width <= 0.f || size.height <= 0.f || texture.width() == 0) return;
    // Texel rectangle, clamped to the texture.
    const int tw = texture.width(), th = texture.height();
    const int sx0 = std::clamp(toInt(std::floor(texels.minX())), 0, tw - 1);
    const int sy0 = std::clamp(toInt(std::floor(texels.minY())), 0, th - 1);
    const int sx1 = std::clamp(toInt(std::ceil(texels.maxX())) - 1, sx0, tw - 1);
    const int sy1 = std::clamp(toInt(std::ceil(texels.maxY())) - 1, sy0, th - 1);

    Footprint f;
    if (!footprintOf(viewTransform() * world * Transform::scaling(size.width, size.height), clipBox(), f))
        return;
    const Transform& inv = f.inv;
    if (f.x0 >= f.x1 || f.y0 >= f.y1) return;

    // Unit square (u right, v up) -> texel coordinates, in 16.16 fixed point.
    const double tsw = texels.size.width, tsh = texels.size.height;
    const int64_t dTxDx = int64_t(inv.a * tsw * 65536.0), dTyDx = int64_t(-inv.b * tsh * 65536.0);

    const unsigned ka = tint.a;
    const Tint k{div255(tint.r * ka), div255(tint.g * ka), div255(tint.b * ka), ka, grey};
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const Mode mode = grey || !white     ? Mode::Tint
                      : ka < 255         ? Mode::Fade
                      : texture.opaque() ? Mode::Copy
                                         : Mode::Blend;
    const Source source{texture.pixels(), tw, sx0, sy0, sx1, sy1};

    for (int y = f.y0; y < f.y1; ++y) {
        int xs, xe;
        float u0, v0;
        if (!f.row(y, xs, xe, u0, v0)) continue;
        const double us = u0 + inv.a * (xs - f.x0), vs = v0 + inv.b * (xs - f.x0);
        const Span span{pixels_.data() + (size_t(y) * width() + xs) * 4,
                        xe - xs,
                        int64_t((texels.minX() + us * tsw) * 65536.0),
                        int64_t((texels.minY() + (1.0 - vs) * tsh) * 65536.0),
                        dTxDx,
                        dTyDx};
        switch (mode) {
        case Mode::Copy:
            drawSpan<Mode::Copy>(span, source, k);
            break;
        case Mode::Blend:
            drawSpan<Mode::Blend>(span, source, k);
            break;
        case Mode::Fade:
            drawSpan<Mode::Fade>(span, source, k);
            break;
        case Mode::Tint:
            drawSpan<Mode::Tint>(span, source, k);
            break;
        }
    }
}

} // namespace platform
