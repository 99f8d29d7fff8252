/*
 * Steps the inner action and, whenever it is done, stops and restarts it on the same target,
 * passing leftover time on.
 */
#include "Platform/Actions/RepeatForever.h"

namespace platform {

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<ActionInterval> action) {
    if (!action) return nullptr;
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    // Time past the end of a round carries into the next one.
    float over = inner_->getElapsed() + dt - inner_->getDuration();
    // With a round of 1 at elapsed 0.9, a dt of 0.3 leaves 0.2 for the next round.
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round without length uses up no time, so looping on would never end.
        if (over <= 0.f || inner_->getDuration() <= 0.f) break;
        const float carry = over;
        over = carry - inner_->getDuration();
        inner_->step(carry);
    }
}

} // namespace platform
