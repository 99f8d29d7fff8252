/*
 * Grows each axis's multiplier from 1 to its factor and applies it to the scale recorded at the
 * start, so updates do not compound.
 */
#include "Platform/Actions/ScaleBy.h"

#include "Platform/Scene/Node.h"

namespace platform {

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    // A start scale of 2 with factor 3 gives 4 at t = 0.5 and 6 at the end.
    if (target_) target_->setScale(startX_ * (1.f + (fx_ - 1.f) * t), startY_ * (1.f + (fy_ - 1.f) * t));
}

} // namespace platform
