/*
 * Pairs an end position fixed at construction with a start position read anew from the node on
 * each start, so update needs startWithTarget to have run first.
 */
#pragma once
// Moves the node to a position.
#include "Platform/Actions/ActionInterval.h"
#include "Platform/Scene/Vec2.h"

#include <memory>

namespace platform {

class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace platform
