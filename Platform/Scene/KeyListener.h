#pragma once
// A keyboard listener. Key events are not swallowed: every running listener gets them,
// unless one in front swallows keys (a full-screen ad card takes them all, as the
// device's own ad screen does), or takes the key (`takes` says true: the open dialog
// keeps the keys that move its own focus); then the listeners behind it get none.
#include "Platform/Scene/KeyCode.h"

#include <functional>
#include <memory>

namespace platform {

class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    // Asked before the callback: whether the listeners behind get none of this key.
    std::function<bool(KeyCode)> takes;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setSwallowKeys(bool on) { swallow_ = on; }
    bool isSwallowKeys() const { return swallow_; }

private:
    bool enabled_ = true;
    bool swallow_ = false;
};

} // namespace platform
