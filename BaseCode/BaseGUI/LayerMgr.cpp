#include "BaseCode/BaseGUI/LayerMgr.h"

#include "BaseCode/BaseGUI/BaseLayer.h"

int32_t LayerMgr::getMainLayerId() const { return mainLayer_ ? mainLayer_->getLayerId() : -1; }

void LayerMgr::updateByTime(float dt) {
    if (mainLayer_) mainLayer_->updateByTime(dt);
}

void LayerMgr::updateByAction(int32_t action, const Payload& data) {
    if (mainLayer_) mainLayer_->updateByAction(action, data);
}

void LayerMgr::updateUI() {
    if (mainLayer_) mainLayer_->updateUI();
}

void LayerMgr::localization() {
    if (mainLayer_) mainLayer_->localization();
}
