/*
 * Starts all children together and gives each its own progress from the shared time. finished_
 * marks children already stopped, so that shorter ones are neither updated nor stopped again while
 * longer ones run.
 */
#include "Platform/Actions/Spawn.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Spawn> Spawn::create(std::vector<std::shared_ptr<FiniteTimeAction>> actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

float Spawn::longest(const std::vector<std::shared_ptr<FiniteTimeAction>>& actions) {
    float m = 0.f;
    for (const auto& a : actions)
        if (a) m = std::max(m, a->getDuration());
    return m;
}

Spawn::Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> actions) : ActionInterval(longest(actions)) {
    for (auto& a : actions)
        if (a) actions_.push_back(std::move(a));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ is empty before the first start, so the second bound keeps a spawn that never
    // started from stopping its children.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float time = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        const std::shared_ptr<FiniteTimeAction> a = actions_[i];
        const float d = a->getDuration();
        // With children of 1 and 4, t = 0.5 is time 2: the first is held at 1 and stopped, the
        // second gets 0.5.
        float local = d > 0.f ? std::min(1.f, time / d) : 1.f;
        if (t >= 1.f) local = 1.f;
        a->update(local);
        // Here stop has already dealt with the children.
        if (!target_) return;
        if (local >= 1.f) {
            finished_[i] = true;
            a->stop();
        }
    }
}

} // namespace platform
