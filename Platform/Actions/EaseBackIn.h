#pragma once
// Backs up a little before moving: the value dips below the start first.
#include "Platform/Actions/ActionEase.h"

namespace platform {

class EaseBackIn : public ActionEase {
public:
    // How far the curve goes past its ends.
    static constexpr float kOvershoot = 1.70158f;

    // Null for a null action.
    static std::shared_ptr<EaseBackIn> create(std::shared_ptr<ActionInterval> action);
    explicit EaseBackIn(std::shared_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

    float ease(float t) const override;
};

} // namespace platform
