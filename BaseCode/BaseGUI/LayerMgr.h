#pragma once
// The manager of the current screen (the main layer): it forwards the per-frame tick,
// the screen-bound messages, refreshes and language changes to it. The main layer is
// not owned here (the running scene owns it); whoever removes it clears it first.
#include "BaseCode/BaseMessage/Payload.h"

#include <cstdint>
#include <memory>

class BaseLayer;

class LayerMgr {
public:
    static std::unique_ptr<LayerMgr> create() { return std::make_unique<LayerMgr>(); }

    void setMainLayer(BaseLayer* layer) { mainLayer_ = layer; }
    BaseLayer* getMainLayer() const { return mainLayer_; }
    // The main layer's id, -1 when there is none.
    int32_t getMainLayerId() const;

    void updateByTime(float dt);
    void updateByAction(int32_t action, const Payload& data);
    void updateUI();
    void localization();

private:
    BaseLayer* mainLayer_ = nullptr;
};
