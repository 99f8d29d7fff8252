#include "Platform/Actions/ActionInterval.h"

namespace platform {

// Frame times are sums of floats: an elapsed time this close to the duration counts as
// the end, so a 1 s action at 60 frames a second ends on the 60th frame.
static constexpr float kEndTolerance = 1e-4f;

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt > 0.f ? dt : 0.f;
    float t = 1.f;
    if (duration_ > 0.f && elapsed_ + kEndTolerance * duration_ < duration_) t = elapsed_ / duration_;
    if (t >= 1.f) done_ = true;
    update(t);
}

bool ActionInterval::isDone() const {
    return done_;
}

} // namespace platform
