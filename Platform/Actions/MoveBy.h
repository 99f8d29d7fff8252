#pragma once
// Moves the node by an offset from where it is when the action starts.
#include "Platform/Actions/ActionInterval.h"
#include "Platform/Scene/Vec2.h"

#include <memory>

namespace platform {

class MoveBy : public ActionInterval {
public:
    static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 delta_;
};

} // namespace platform
