#pragma once
// An action that lasts `duration` seconds: each step adds dt to the elapsed time and
// calls update with the progress elapsed / duration (clamped to 1). The last step
// always calls update(1), so end states are exact.
#include "Platform/Actions/FiniteTimeAction.h"

namespace platform {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    float elapsed_ = 0.f;
    bool done_ = false;
};

} // namespace platform
