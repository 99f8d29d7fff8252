#pragma once
// The application entry: the launch sequence (plug-ins, the view, the design resolution
// and content scale, the resource search paths, the root object), going to the
// background and back (frames and all sound stop and resume), the window's place kept for
// the next run when the frame loop has ended, and the shutdown of the audio engine when
// it is destroyed.
#include "Platform/Scene/Size.h"

#include <string>

class AppEntry {
public:
    static constexpr const char* kProductName = "Quorlin";
    static constexpr float kDesignWidth = 720.f;
    static constexpr float kDesignHeight = 1280.f;
    static constexpr float kFrameInterval = 1.f / 60.f;
    // The window's own icon, the seal of the logo (docs/art.md).
    static constexpr const char* kWindowIcon = "res/Common/appicon.png";

    // The back ends by name ("sdl" or "null", see platform::BackendFactory).
    struct Backends {
        std::string video = "sdl";
        std::string audio = "sdl";
    };

    explicit AppEntry(Backends backends);
    ~AppEntry();
    AppEntry(const AppEntry&) = delete;
    AppEntry& operator=(const AppEntry&) = delete;

    // The launch sequence; returns true. A window that cannot be opened leaves the game
    // headless, on the null video and audio back ends (see hasWindow).
    bool applicationDidFinishLaunching();
    // The frame loop stops and the music and effects pause; then both resume.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // After the frame loop, before the window closes: its place is stored for the next run.
    void applicationWillTerminate();

    // Whether the view asked for is a window and it could be opened.
    bool hasWindow() const { return window_; }

    // The content scale factor for a window of `winSize` points: the larger of its height
    // over 1280 and its width over 720 (the width ratio when they are equal).
    static float contentScaleFor(platform::Size winSize);

private:
    // The plug-in framework and the ad plug-in with the ad handler as its listener.
    void initPlugins();

    Backends backends_;
    bool window_ = false;
};
