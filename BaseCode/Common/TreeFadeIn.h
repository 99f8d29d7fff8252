#pragma once
// A fade-in of a node together with its whole subtree: the node fades from its opacity
// towards 255 like any fade-in, and at every step each descendant (depth-first, each
// child before its own children) gets the opacity t x 255, so a dialog's controls
// appear with it whatever opacity they had in the layout.
#include "Platform/Actions/FadeIn.h"

#include <cstdint>
#include <memory>

class TreeFadeOut;

class TreeFadeIn : public platform::FadeIn {
public:
    // `opacity` is accepted for the callers' sake; a fade-in always ends at 255.
    static std::shared_ptr<TreeFadeIn> create(float seconds, uint8_t opacity);
    explicit TreeFadeIn(float seconds) : platform::FadeIn(seconds) {}

    void update(float t) override;
    // A tree fade-out of the same duration.
    std::shared_ptr<TreeFadeOut> reverse() const;
};
