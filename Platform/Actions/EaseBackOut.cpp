/*
 * Eases an action along a cubic that passes 1 and then settles back.
 */
#include "Platform/Actions/EaseBackOut.h"

namespace platform {

std::shared_ptr<EaseBackOut> EaseBackOut::create(std::shared_ptr<ActionInterval> action) {
    if (!action) return nullptr;
    return std::make_shared<EaseBackOut>(std::move(action));
}

float EaseBackOut::ease(float t) const {
    const float u = t - 1.f;
    // At t = 0.5, u is -0.5: 0.25 * (1.70158 - 1.35079) + 1, about 1.088.
    return u * u * ((kOvershoot + 1.f) * u + kOvershoot) + 1.f;
}

} // namespace platform
