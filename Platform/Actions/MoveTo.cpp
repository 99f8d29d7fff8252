/*
 * Blends from the position recorded at the start to end_; from x 10 to 30, t = 0.25 gives 15
 * however many updates came before.
 */
#include "Platform/Actions/MoveTo.h"

#include "Platform/Scene/Node.h"

namespace platform {

std::shared_ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return std::make_shared<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

} // namespace platform
