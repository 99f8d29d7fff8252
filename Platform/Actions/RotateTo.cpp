#include "Platform/Actions/RotateTo.h"

#include "Platform/Scene/Node.h"

#include <cmath>

namespace platform {

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    diff_ = std::fmod(end_ - start_, 360.f);
    if (diff_ > 180.f) diff_ -= 360.f;
    if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end is the exact angle asked for, not start + diff with rounding.
    target_->setRotation(t >= 1.f ? end_ : start_ + diff_ * t);
}

} // namespace platform
