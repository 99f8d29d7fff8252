#pragma once
// The SDL2 video back end: a resizable window showing the design scaled to fit the
// desktop (letterboxed when the window's shape differs from the design's), vsync, the
// mouse as the single touch, Escape and Backspace as the back key (6), F11 full screen.
// The frame is drawn at the window's own pixels, so it stays sharp on a high-density
// screen and after the window is resized or goes full screen.
#include "Platform/Backend/VideoBackend.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class SdlCanvas;

class SdlVideo : public VideoBackend {
public:
    // A window for a design of `design` points, at the `remembered` place when it still
    // fits on a screen, else centred at the first size (fitFrame); null, with the reason in
    // `why`, when there is no display (or SDL fails).
    static std::unique_ptr<SdlVideo> open(const std::string& title, Size design, std::string& why,
                                          std::optional<WindowPlace> remembered = std::nullopt);
    ~SdlVideo() override;

    const char* name() const override { return "sdl"; }
    Size frameSize() const override { return frame_; }
    void setTitle(const std::string& title) override;
    bool isFixedStep() const override { return false; }
    bool rendersEveryFrame() const override { return true; }
    void pollEvents(std::vector<InputEvent>& out) override;
    // Frames are drawn by SDL's renderer (SdlCanvas), on the graphics card where there
    // is one; present shows the one just drawn.
    Canvas* canvas() override;
    void present(const Canvas& canvas) override;
    void setTextInput(bool on) override;
    // The desktop's clipboard, through SDL.
    std::string clipboardText() override;
    bool setClipboardText(const std::string& text) override;
    void setIcon(const Image& icon) override;
    std::optional<WindowPlace> place() const override;

    // The frame size in pixels that fits a design into a usable desktop area: the
    // design's aspect, at most 90 % of the area's height and width.
    static Size fitFrame(Size design, Size desktop);
    // The largest frame of the design's shape inside `output` pixels (the rest is the
    // letterbox).
    static Size letterbox(Size design, Size output);
    // One SDL event as input for the game, or false when it is none of its business.
    // `mouseDown` is whether the left button is held (the touch is in progress). While
    // `typing` (a text field has the keyboard) typed text is Text, Backspace deletes
    // (TextDelete) instead of being the back key, and Enter is TextDone.
    static bool translate(const SDL_Event& ev, bool& mouseDown, InputEvent& out, bool typing = false);

private:
    SdlVideo() = default;
    // Window events the back end answers itself: F11, and a moved or resized window.
    bool handleWindowEvent(const SDL_Event& ev);
    void toggleFullScreen();
    WindowPlace currentPlace() const;
    // The frame follows the window's pixels.
    void refit();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    Size design_;
    Size frame_;
    // While full screen (fullScreen set), the place the window had before.
    WindowPlace windowed_;
    bool mouseDown_ = false;
    bool typing_ = false;
};

} // namespace platform
