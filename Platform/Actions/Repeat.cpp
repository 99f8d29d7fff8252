/*
 * Maps overall progress to rounds of one inner action, which is started and stopped afresh for
 * each round. A large jump in t finishes the skipped rounds one by one.
 */
#include "Platform/Actions/Repeat.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<FiniteTimeAction> action, int times) {
    if (!action) return nullptr;
    return std::make_shared<Repeat>(std::move(action), times);
}

// The base is initialized first, so the duration is read before action is moved into inner_.
Repeat::Repeat(std::shared_ptr<FiniteTimeAction> action, int times)
    : ActionInterval(action->getDuration() * float(std::max(1, times))), inner_(std::move(action)),
      times_(std::max(1, times)) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float d = inner_->getDuration();
    // Rounds that have ended by now.
    const int ended = t >= 1.f || d <= 0.f ? times_ : std::min(times_, int(std::floor(t * duration_ / d)));
    while (target_ && completed_ < ended) {
        if (!innerStarted_) inner_->startWithTarget(target_);
        inner_->update(1.f);
        // The inner update may have stopped this action; the round is then left uncounted.
        if (!target_) return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
    if (!target_ || completed_ >= times_) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    // With d = 2 and 3 rounds, t = 0.5 is time 3: one round has ended and the second is at 0.5.
    inner_->update(std::clamp((t * duration_ - float(completed_) * d) / d, 0.f, 1.f));
}

} // namespace platform
