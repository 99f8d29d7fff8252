/*
 * Computes each step's offset from the origin saved in startWithTarget, not from the node's
 * current position, so the offsets do not add up and stop() can restore the exact place.
 */
#include "Classes/Game/GUI/ShakeAction.h"

#include "Platform/Core/Random.h"
#include "Platform/Scene/Node.h"

namespace {

// Uniform in [-strength, +strength], from the process's generator.
float randomOffset(float strength) {
    // A draw of 0 ends up as -strength and one of 2147483647 as +strength.
    const float unit = static_cast<float>(platform::Random::next()) / 2147483647.0f;
    return (unit * 2.0f - 1.0f) * strength;
}

} // namespace

std::shared_ptr<ShakeAction> ShakeAction::create(float duration, float strengthX, float strengthY) {
    return std::make_shared<ShakeAction>(duration, strengthX, strengthY);
}

void ShakeAction::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    origin_ = target->getPosition();
}

void ShakeAction::update(float) {
    if (target_)
        target_->setPosition(origin_.x + randomOffset(strengthX_), origin_.y + randomOffset(strengthY_));
}

void ShakeAction::stop() {
    if (target_) target_->setPosition(origin_);
    ActionInterval::stop();
}
