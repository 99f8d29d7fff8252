/*
 * Lets the wrapper keep the time and passes the inner action only reshaped progress, through
 * update and not step, so the inner action's own elapsed time stays at 0.
 */
#include "Platform/Actions/ActionEase.h"

namespace platform {

ActionEase::ActionEase(std::shared_ptr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0.f), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops the inner action while the wrapper's target is still set.
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!inner_) return;
    inner_->update(t <= 0.f ? 0.f : t >= 1.f ? 1.f : ease(t));
}

} // namespace platform
