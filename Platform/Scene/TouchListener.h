#pragma once
// A single-touch listener. `onBegan` claims the touch by returning true; only a
// listener that claimed a touch receives its moves, end or cancellation. A listener
// that swallows stops a claimed touch from reaching the listeners behind it.
#include "Platform/Scene/Touch.h"

#include <functional>
#include <memory>

namespace platform {

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is skipped (it keeps its place).
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace platform
