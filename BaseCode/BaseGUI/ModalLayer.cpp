/*
 * Builds a touch-swallowing overlay whose listener passes the end of a touch to a replaceable
 * callback.
 */
#include "BaseCode/BaseGUI/ModalLayer.h"

#include "Platform/Core/Director.h"
#include "Platform/Scene/TouchListener.h"

#include <algorithm>
#include <cmath>

ModalLayer::ModalLayer() : platform::LayerColor({0, 0, 0, 255}) {}

std::shared_ptr<ModalLayer> ModalLayer::create(float opacity) {
    auto fog = std::make_shared<ModalLayer>();
    // Clamping first matters because converting an out-of-range float to a byte is undefined: 300
    // becomes 255, while NaN and both infinities become 0.
    const float alpha = std::isfinite(opacity) ? std::clamp(opacity, 0.f, 255.f) : 0.f;
    fog->setOpacity(uint8_t(alpha));
    fog->setCascadeOpacityEnabled(true);

    auto listener = platform::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](platform::Touch&) { return true; };
    // The listener holds a weak reference so that it does not keep the overlay alive, and a touch
    // ending after its destruction finds nothing to call.
    std::weak_ptr<platform::Node> self = fog->weakRef();
    listener->onEnded = [self](platform::Touch&) {
        if (auto held = self.lock()) static_cast<ModalLayer*>(held.get())->onTapEnded();
    };
    auto& director = platform::Director::instance();
    director.getEventDispatcher().addTouchListener(std::move(listener), fog.get());
    fog->setContentSize(director.getVisibleSize());
    return fog;
}

void ModalLayer::setCallback(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
}

void ModalLayer::onTapEnded() {
    // A copy: the callback may replace itself or remove this overlay.
    if (auto call = onTap_) call();
}
