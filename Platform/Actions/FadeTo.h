#pragma once
// Fades the node's opacity from its value at the start to a target opacity.
// FadeIn and FadeOut are fades to 255 and to 0.
#include "Platform/Actions/ActionInterval.h"

#include <cstdint>
#include <memory>

namespace platform {

class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

    void startWithTarget(Node* target) override;
    void update(float t) override;

    uint8_t getTargetOpacity() const { return to_; }
    uint8_t getStartOpacity() const { return from_; }

private:
    uint8_t from_ = 255;
    uint8_t to_;
};

} // namespace platform
