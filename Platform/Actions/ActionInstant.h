#pragma once
// An action that happens at once: its first step performs it and it is done.
#include "Platform/Actions/FiniteTimeAction.h"

namespace platform {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.f) {}

private:
    bool done_ = false;
};

} // namespace platform
