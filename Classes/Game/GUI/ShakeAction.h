#pragma once
// Shakes a node around the place it had when the action started: every step puts it at
// that place plus an independent random offset on each axis, uniform in [-strength,
// +strength]; when the action stops (at its end, or stopped early) the node is back on
// that place.
#include "Platform/Actions/ActionInterval.h"
#include "Platform/Scene/Vec2.h"

#include <memory>

class ShakeAction : public platform::ActionInterval {
public:
    static std::shared_ptr<ShakeAction> create(float duration, float strengthX, float strengthY);
    ShakeAction(float duration, float strengthX, float strengthY)
        : ActionInterval(duration), strengthX_(strengthX), strengthY_(strengthY) {}

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    float strengthX_;
    float strengthY_;
    platform::Vec2 origin_;
};
