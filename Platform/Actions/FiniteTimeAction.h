#pragma once
// An action with a duration (0 for instant ones). `update(t)` sets the target's state
// at progress t in [0, 1]; containers (sequence, spawn, easing) drive their children
// through it.
#include "Platform/Actions/Action.h"

namespace platform {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.f ? duration : 0.f) {}

    float duration_;
};

} // namespace platform
