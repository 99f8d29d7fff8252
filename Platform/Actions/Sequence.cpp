/*
 * Turns overall progress into time and walks the children in order, each one started, updated and
 * stopped before the next starts. index_ only moves forward during a run, so going back in t does
 * not replay earlier children; startWithTarget rewinds it.
 */
#include "Platform/Actions/Sequence.h"

#include <algorithm>

namespace platform {

static std::vector<std::shared_ptr<FiniteTimeAction>>
withoutNulls(std::vector<std::shared_ptr<FiniteTimeAction>> v) {
    std::erase(v, nullptr);
    return v;
}

std::shared_ptr<Sequence> Sequence::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

float Sequence::total(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    float sum = 0.f;
    for (const auto& a : actions)
        if (a) sum += a->getDuration();
    return sum;
}

// total reads the list before it is moved, as the base is initialized first. Durations 1, 0, 2
// give starts 0, 1, 1.
Sequence::Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions)
    : ActionInterval(total(actions)), actions_(withoutNulls(std::move(actions))) {
    float at = 0.f;
    for (const auto& a : actions_) {
        starts_.push_back(at);
        at += a->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    childStarted_ = false;
}

void Sequence::stop() {
    if (childStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    childStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t * duration_;
    while (target_ && index_ < actions_.size()) {
        // This copy keeps the child alive while its own update runs.
        const std::shared_ptr<FiniteTimeAction> a = actions_[index_];
        if (!childStarted_) {
            a->startWithTarget(target_);
            childStarted_ = true;
        }
        const float d = a->getDuration();
        const float end = starts_[index_] + d;
        // At t = 1 every remaining child is finished, even if rounding puts time just short of an
        // end.
        if (t < 1.f && time < end) {
            a->update(d > 0.f ? std::clamp((time - starts_[index_]) / d, 0.f, 1.f) : 1.f);
            return;
        }
        a->update(1.f);
        // The child may have stopped this sequence (a callback that stops the node's
        // actions or removes the node): then nothing more happens.
        if (!target_) return;
        a->stop();
        childStarted_ = false;
        ++index_;
    }
}

} // namespace platform
