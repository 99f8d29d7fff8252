/*
 * Offsets the position recorded at the start, not the current one, so repeated updates never add
 * up and the order of t is free.
 */
#include "Platform/Actions/MoveBy.h"

#include "Platform/Scene/Node.h"

namespace platform {

std::shared_ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

} // namespace platform
