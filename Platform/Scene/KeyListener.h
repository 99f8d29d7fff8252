#pragma once
// A keyboard listener. Key events are not swallowed: every running listener gets them.
#include "Platform/Scene/KeyCode.h"

#include <functional>
#include <memory>

namespace platform {

class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

} // namespace platform
