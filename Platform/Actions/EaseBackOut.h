#pragma once
// Overshoots the end a little and comes back.
#include "Platform/Actions/ActionEase.h"

namespace platform {

class EaseBackOut : public ActionEase {
public:
    // How far the curve goes past its ends.
    static constexpr float kOvershoot = 1.70158f;

    // Null for a null action.
    static std::shared_ptr<EaseBackOut> create(std::shared_ptr<ActionInterval> action);
    explicit EaseBackOut(std::shared_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

    float ease(float t) const override;
};

} // namespace platform
