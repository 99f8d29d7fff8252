#pragma once
// The Director runs the game's frames: it owns the video back end, the design
// resolution and the visible area, the running scene (and the fade between scenes),
// the frame loop, input dispatch, the texture cache and the drawing of frames.
//
// A frame: input from the back end is dispatched, the scheduler ticks (per-frame
// updates, then the functions queued to the main thread), the actions of every node of
// the running scene advance, a fade between scenes advances, and the frame is drawn
// when the back end shows every frame (a window). A null back end draws only when
// asked (`render`, `saveScreenshot`).
//
// Main thread only. One process-wide instance; `reset` brings it back to its start
// state (tests).
#include "Platform/Backend/VideoBackend.h"
#include "Platform/Core/MainLoop.h"
#include "Platform/Scene/Color.h"
#include "Platform/Scene/EventDispatcher.h"
#include "Platform/Scene/Size.h"
#include "Platform/Scene/SoftwareCanvas.h"
#include "Platform/Scene/TextureCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Scene;

enum class ResolutionPolicy {
    FixedWidth,  // the design width fills the frame width; the visible height follows
    FixedHeight, // the design height fills the frame height; the visible width follows
};

class Director {
public:
    static Director& instance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- view ---------------------------------------------------------------------------
    // Installs a back end (null restores a 720 x 1280 null back end). The frame loop's
    // clock follows it: fixed step for a null back end, real time for a window.
    void setBackend(std::unique_ptr<VideoBackend> backend);
    VideoBackend& backend() { return *backend_; }
    // Installs the video back end named `backendName` ("sdl" a window, "null" none; see
    // BackendFactory) titled `title`, a window at the `remembered` place when it still fits.
    // When it cannot be made (no display) it says why (standard error and the log) and
    // keeps the current back end, so the game goes on headless; returns whether it was
    // installed.
    bool openView(const std::string& backendName, const std::string& title,
                  std::optional<WindowPlace> remembered = std::nullopt);

    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size getDesignResolution() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The window's drawing surface in pixels.
    Size getFrameSize() const;
    // The visible part of the design in design points, and its lower-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }
    // The design size adjusted to the frame's aspect by the policy (= the visible size).
    Size getWinSize() const { return getVisibleSize(); }
    // Frame pixels per design point.
    float getFrameScale() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScale_; }

    // --- scenes -------------------------------------------------------------------------
    // The first scene (or a replacement when one runs, without fade).
    void runWithScene(std::shared_ptr<Scene> scene);
    // Replaces the running scene, through a fade to `fadeColor` and back of `fadeSeconds`
    // when above 0. Called during a frame, the switch happens at the end of that frame.
    void replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds = 0.f, Color3B fadeColor = {0, 0, 0});
    // The scene being shown; during a fade, the incoming one (what new content joins).
    Scene* getRunningScene() const;
    bool isInTransition() const { return static_cast<bool>(fadeOut_); }

    // --- frame loop ---------------------------------------------------------------------
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return loop_.interval(); }
    // Background and foreground: while stopped, frames only read input (so a window can
    // report its return to the foreground); nothing ticks, moves or is drawn, and the
    // time spent stopped is not frame time.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Called for the back end's background / foreground events (true = to background).
    // Without one, the Director stops and restarts its frames itself.
    void setBackgroundHandler(std::function<void(bool toBackground)> handler);
    // Frames until end() or the window is closed.
    void run();
    // Exactly n frames (the null back end's fixed step).
    void runFrames(uint64_t n);
    // Ends the frame loop after the current frame.
    void end();
    // One frame of `dt` seconds, whatever the clock.
    void frame(float dt);
    uint64_t getTotalFrames() const { return frames_; }
    MainLoop& mainLoop() { return loop_; }

    // --- input --------------------------------------------------------------------------
    // A back-end event (position in frame pixels).
    void handleInput(const InputEvent& event);
    // A touch at a world point (design points, y up); ignored during a fade.
    void dispatchTouch(TouchPhase phase, const Vec2& world);
    void dispatchKey(KeyCode code, bool pressed);
    // Frame pixels (y down) to world points.
    Vec2 frameToWorld(float x, float y) const;
    EventDispatcher& getEventDispatcher() { return dispatcher_; }

    // --- drawing ------------------------------------------------------------------------
    TextureCache& getTextureCache() { return *textures_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    // Draws the current frame into the back end's canvas (the software one when it has
    // none) and returns it.
    const Canvas& render();
    // render() then writes the frame as a PNG file.
    bool saveScreenshot(const std::string& path);

    // Drops the scenes, listeners and textures, and goes back to a 720 x 1280 null back
    // end, the 720 x 1280 fixed-width design and 60 frames a second.
    void reset();

private:
    // Typed text for the field that has the keyboard.
    void typeText(const InputEvent& event);
    void stepActions(float dt);
    void stepFade(float dt);
    // The faded-out scene leaves the scene graph.
    void finishFade();
    void setScene(std::shared_ptr<Scene> scene);
    void applyPendingScene();

    std::unique_ptr<VideoBackend> backend_;
    MainLoop loop_;
    EventDispatcher dispatcher_;
    std::unique_ptr<TextureCache> textures_;
    // Where frames are drawn when the back end has no canvas of its own.
    SoftwareCanvas canvas_;
    Color4B clearColor_{0, 0, 0, 255};

    Size design_{720.f, 1280.f};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float contentScale_ = 1.f;

    std::shared_ptr<Scene> running_;
    // A scene switch asked for during a frame.
    std::shared_ptr<Scene> next_;
    float nextFade_ = 0.f;
    Color3B nextColor_;
    bool hasNext_ = false;
    // The scene being faded out (the incoming one is running_).
    std::shared_ptr<Scene> fadeOut_;
    float fadeDuration_ = 0.f;
    float fadeElapsed_ = 0.f;
    Color3B fadeColor_;

    std::function<void(bool)> backgroundHandler_;
    bool animating_ = true;
    bool inFrame_ = false;
    uint64_t frames_ = 0;
};

} // namespace platform
