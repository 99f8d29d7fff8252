#pragma once
// Backs up at the start and overshoots at the end.
#include "Platform/Actions/ActionEase.h"

namespace platform {

class EaseBackInOut : public ActionEase {
public:
    // How far the curve goes past its ends.
    static constexpr float kOvershoot = 1.70158f;

    // Null for a null action.
    static std::shared_ptr<EaseBackInOut> create(std::shared_ptr<ActionInterval> action);
    explicit EaseBackInOut(std::shared_ptr<ActionInterval> action) : ActionEase(std::move(action)) {}

    float ease(float t) const override;
};

} // namespace platform
