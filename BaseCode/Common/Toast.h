#pragma once
// A short message on a rounded panel that fades in, stays for a while, fades out and
// removes itself. At most one toast is on screen: it is the running scene's child with
// tag 200 (z-order 200), and a new toast removes the one before it at once.
#include "Platform/Scene/Layer.h"

#include <memory>
#include <string>

class Toast : public platform::Layer {
public:
    static constexpr int kTag = 200;
    static constexpr int kZOrder = 200;
    static constexpr const char* kFont = "res/Font/Roboto-Regular.ttf";
    static constexpr const char* kBackground = "res/Common/9patch.png";
    static constexpr float kFontSize = 24.f;
    static constexpr float kFadeSeconds = 0.3f;

    // Placement 1 = 100 points above the bottom, 2 = 100 points below the top, any other
    // = the middle of the window.
    static void makeToast(const std::string& text, float seconds, int placement);
    // Centred at (x, y) in the running scene.
    static void makeToast(const std::string& text, float seconds, float x, float y);
    static void removeToast();

    // A toast that is not on screen yet; null when its text cannot be drawn.
    static std::shared_ptr<Toast> create(const std::string& text, float seconds);

private:
    bool init(const std::string& text, float seconds);
};
