#pragma once
// Rotates the node by an angle (degrees, clockwise) from its rotation at the start.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0.f;
    float delta_;
};

} // namespace platform
