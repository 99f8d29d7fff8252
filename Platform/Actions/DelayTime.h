#pragma once
// Waits; in a sequence, the pause between two actions.
#include "Platform/Actions/ActionInterval.h"

#include <memory>

namespace platform {

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration) { return std::make_shared<DelayTime>(duration); }
    explicit DelayTime(float duration) : ActionInterval(duration) {}

    void update(float) override {}
};

} // namespace platform
