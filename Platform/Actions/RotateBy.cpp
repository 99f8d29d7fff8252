/*
 * Adds a share of delta_ to the rotation recorded at the start; the angle is not reduced, so 720
 * makes two full turns.
 */
#include "Platform/Actions/RotateBy.h"

#include "Platform/Scene/Node.h"

namespace platform {

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

} // namespace platform
