#pragma once
// Fades the node to full opacity.
#include "Platform/Actions/FadeTo.h"

namespace platform {

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration) { return std::make_shared<FadeIn>(duration); }
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace platform
