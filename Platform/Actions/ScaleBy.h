#pragma once
// Multiplies the node's scale by factors (from its scale when the action starts).
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class ScaleBy : public ActionInterval {
public:
    static std::shared_ptr<ScaleBy> create(float duration, float factor);
    static std::shared_ptr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), fx_(fx), fy_(fy) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1.f, startY_ = 1.f;
    float fx_, fy_;
};

} // namespace platform
