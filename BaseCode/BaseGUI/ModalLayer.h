#pragma once
// The fog behind a dialog: a black layer over the visible size, at a given opacity,
// that claims and swallows every touch reaching it and calls its tap callback (if any)
// when a touch on it ends.
#include "Platform/Scene/LayerColor.h"

#include <functional>
#include <memory>

class ModalLayer : public platform::LayerColor {
public:
    // `opacity` 0-255 (clamped), converted to a byte.
    static std::shared_ptr<ModalLayer> create(float opacity);
    ModalLayer();

    // Replaces the tap callback (an empty one: a tap only swallows the touch).
    void setCallback(std::function<void()> onTap);

private:
    void onTapEnded();

    std::function<void()> onTap_;
};
