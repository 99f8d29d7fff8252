#pragma once
// Rotates the node to an angle (degrees, clockwise) the short way round.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0.f;
    float diff_ = 0.f;
    float end_;
};

} // namespace platform
