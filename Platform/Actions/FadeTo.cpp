/*
 * The start opacity is read from the node when the fade starts; values are rounded, so 255 to 0 at
 * t = 0.5 gives 128.
 */
#include "Platform/Actions/FadeTo.h"

#include "Platform/Scene/Node.h"

#include <cmath>

namespace platform {

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(uint8_t(std::lround(from_ + (float(to_) - float(from_)) * t)));
}

} // namespace platform
