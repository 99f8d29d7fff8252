#pragma once
// The base of every screen, dialog and panel: its layer id and the hooks the layer
// manager forwards to the current screen. Every hook does nothing by default.
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>

class BaseLayer {
public:
    explicit BaseLayer(int32_t layerId = -1) : layerId_(layerId) {}
    virtual ~BaseLayer() = default;

    // Per-frame hook of the main layer.
    virtual void updateByTime(float /*dt*/) {}
    // A screen-bound message (id 1000 and above).
    virtual void updateByAction(int32_t /*action*/, const Payload& /*data*/) {}
    virtual void updateUI() {}
    // Sets every visible text again from the localised strings.
    virtual void localization() {}

    int32_t getLayerId() const { return layerId_; }

protected:
    int32_t layerId_;
};
