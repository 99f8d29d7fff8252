#pragma once
// What the Director needs of a window system: the frame size in pixels, input events,
// and showing a rendered frame. One implementation per folder under Platform/Backend/.
#include "Platform/Core/WindowPlace.h"
#include "Platform/Scene/KeyCode.h"
#include "Platform/Scene/Size.h"
#include "Platform/Scene/Touch.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Image;

// One input event, with the position in frame pixels (origin top-left, y down). While
// text is typed into a field: Text carries the typed UTF-8 text, TextDelete deletes the
// character before the caret, TextDone ends the typing (the field lets the keyboard go).
struct InputEvent {
    enum class Kind { Touch, Key, Quit, Background, Foreground, Text, TextDelete, TextDone };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    float x = 0.f;
    float y = 0.f;
    KeyCode key = KeyCode::None;
    bool pressed = false;
    std::string text;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    virtual const char* name() const = 0;
    // The drawing surface in pixels.
    virtual Size frameSize() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Frames advance by a fixed dt and never wait (tests, scripted runs).
    virtual bool isFixedStep() const = 0;
    // Whether every frame is rendered and presented (a window), or only on request.
    virtual bool rendersEveryFrame() const = 0;
    // Appends the input gathered since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // The canvas frames are drawn on, when the back end draws them itself (on the
    // graphics card); null lets the Director draw in software and hand over the pixels.
    virtual Canvas* canvas() { return nullptr; }
    // Shows a rendered frame (the canvas has the frame size).
    virtual void present(const Canvas& canvas) = 0;
    // A text field wants typed text (true) or no longer (false): a window starts or stops
    // its text input. Nothing by default.
    virtual void setTextInput(bool /*on*/) {}
    // The text on the clipboard ("" when it holds none), and putting text there (false
    // when it could not be put there). A back end without a system clipboard keeps the
    // text for the run.
    virtual std::string clipboardText() = 0;
    virtual bool setClipboardText(const std::string& text) = 0;
    // The window's icon (a window has one; nothing by default).
    virtual void setIcon(const Image& /*icon*/) {}
    // Where the window stands now, to be remembered for the next run (nothing without one).
    virtual std::optional<WindowPlace> place() const { return std::nullopt; }
};

} // namespace platform
