#pragma once
// Scales the node to a scale (both axes, or each its own).
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float scale);
    static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

} // namespace platform
