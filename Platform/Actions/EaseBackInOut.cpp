/*
 * Eases an action with two mirrored cubic halves that meet at 0.5.
 */
#include "Platform/Actions/EaseBackInOut.h"

namespace platform {

std::shared_ptr<EaseBackInOut> EaseBackInOut::create(std::shared_ptr<ActionInterval> action) {
    if (!action) return nullptr;
    return std::make_shared<EaseBackInOut>(std::move(action));
}

float EaseBackInOut::ease(float t) const {
    const float s = kOvershoot * 1.525f;
    const float u = t * 2.f;
    // At t = 0.25, u is 0.5 and the result about -0.1; at t = 0.75, v is -0.5 and the result about
    // 1.1.
    if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
    const float v = u - 2.f;
    return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
}

} // namespace platform
