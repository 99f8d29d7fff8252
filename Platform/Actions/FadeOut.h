#pragma once
// Fades the node to full transparency.
#include "Platform/Actions/FadeTo.h"

namespace platform {

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration) { return std::make_shared<FadeOut>(duration); }
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace platform
