#pragma once
// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Vec2.h"

#include <algorithm>
#include <cmath>

namespace platform {

struct Transform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Transform identity() { return {}; }
    static constexpr Transform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static constexpr Transform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

    // this * o: apply o first, then this.
    constexpr Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    constexpr float determinant() const { return a * d - b * c; }

    // The inverse; a singular transform (a node scaled to 0) maps everything to the
    // far away point, so that nothing hits it.
    Transform inverse() const {
        const float det = determinant();
        if (std::fabs(det) < 1e-12f) return {0.f, 0.f, 0.f, 0.f, 1e30f, 1e30f};
        const float inv = 1.f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p0 = apply({r.minX(), r.minY()});
        const Vec2 p1 = apply({r.maxX(), r.minY()});
        const Vec2 p2 = apply({r.minX(), r.maxY()});
        const Vec2 p3 = apply({r.maxX(), r.maxY()});
        const float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
        const float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
        const float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
        const float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace platform
