#pragma once
// Runs an action with its progress reshaped by an easing curve; ease(0) = 0 and
// ease(1) = 1, so the wrapped action's end state is exact.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(std::shared_ptr<ActionInterval> inner);

    std::shared_ptr<ActionInterval> inner_;
};

} // namespace platform
