/*
 * Eases an action along a cubic that first goes negative.
 */
#include "Platform/Actions/EaseBackIn.h"

namespace platform {

std::shared_ptr<EaseBackIn> EaseBackIn::create(std::shared_ptr<ActionInterval> action) {
    if (!action) return nullptr;
    return std::make_shared<EaseBackIn>(std::move(action));
}

float EaseBackIn::ease(float t) const {
    // At t = 0.5: 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
}

} // namespace platform
