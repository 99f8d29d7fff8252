#pragma once
// A fade-out of a node together with its whole subtree: the node fades from its opacity
// towards 0 like any fade-out, and at every step each descendant (depth-first, each
// child before its own children) gets the opacity (1 - t) x 255.
#include "Platform/Actions/FadeOut.h"

#include <cstdint>
#include <memory>

class TreeFadeIn;

class TreeFadeOut : public platform::FadeOut {
public:
    // `opacity` is accepted for the callers' sake; a fade-out always ends at 0.
    static std::shared_ptr<TreeFadeOut> create(float seconds, uint8_t opacity);
    explicit TreeFadeOut(float seconds) : platform::FadeOut(seconds) {}

    void update(float t) override;
    // A tree fade-in of the same duration.
    std::shared_ptr<TreeFadeIn> reverse() const;
};
