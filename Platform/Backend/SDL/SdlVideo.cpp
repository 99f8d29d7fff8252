/*
 * Runs a game's window through SDL: it places and opens the window, keeps a canvas matched to its
 * pixels and turns SDL events into game input. The static open builds the object step by step and
 * hands it over only once window, renderer and canvas all exist, so the other methods use them
 * unchecked. Resizes and full-screen switches both end in refit, which recomputes the frame. Each
 * polled event goes first to handleWindowEvent and, unless consumed there, to translate, which
 * relies on the held-button and typing state kept between calls.
 */
#include "Platform/Backend/SDL/SdlVideo.h"

#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Scene/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

// The tighter axis decides the scale: a 450 x 800 design on a 1920 x 1000 desktop gets min(3.84,
// 1.125), so 506 x 900. An area without size falls back to scale 1, and neither side goes below
// one pixel.
Size SdlVideo::fitFrame(Size design, Size desktop) {
    const float k = std::min(desktop.width * 0.9f / design.width, desktop.height * 0.9f / design.height);
    const float s = k > 0.f ? k : 1.f;
    return {std::max(1.f, std::floor(design.width * s)), std::max(1.f, std::floor(design.height * s))};
}

// Adding 0.001 before rounding down keeps a product that float rounding left just under a whole
// number from losing a pixel. An 800 x 600 design in 1920 x 1080 gets scale 1.8, which no float
// holds exactly, and must still give 1440 x 1080.
Size SdlVideo::letterbox(Size design, Size output) {
    const float k = std::min(output.width / design.width, output.height / design.height);
    const float s = k > 0.f ? k : 1.f;
    return {std::max(1.f, std::floor(design.width * s + 0.001f)),
            std::max(1.f, std::floor(design.height * s + 0.001f))};
}

std::unique_ptr<SdlVideo> SdlVideo::open(const std::string& title, Size design, std::string& why,
                                         std::optional<WindowPlace> remembered) {
    // The window's class on X11 and its application id on Wayland name the desktop entry
    // (SDL reads them from the environment; one the user set stays).
    setenv("SDL_VIDEO_X11_WMCLASS", "quorlin", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "com.brivex.cotuong", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Made only after SDL's video started, because the destructor shuts it down again; each early
    // return below relies on that.
    std::unique_ptr<SdlVideo> v(new SdlVideo());
    v->design_ = design;
    // SDL falls back to drivers that draw nowhere a person can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
        why = "the SDL video driver '" + name + "' shows nothing";
        return nullptr;
    }
    std::vector<WindowPlace::Area> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // The usable bounds leave out panels and docks; the full bounds stand in when SDL can't
        // tell. A screen that answers neither is left out.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            screens.push_back({r.x, r.y, r.w, r.h});
    }
    const std::optional<WindowPlace> place = remembered ? remembered->fittedTo(screens) : std::nullopt;
    WindowPlace at;
    if (place) {
        at = *place;
        // The window opens in its windowed size even when full screen was remembered; the switch
        // comes at the end, so that there is a place to return to.
        at.fullScreen = false;
    } else {
        const WindowPlace::Area first = screens.empty()
                                            ? WindowPlace::Area{0, 0, int(design.width), int(design.height)}
                                            : screens.front();
        const Size size = fitFrame(design, {float(first.width), float(first.height)});
        // Centred in the first screen's area, whose origin need not be 0, 0. A 506 x 900 frame in
        // 1920 x 1000 at the origin lands at 707, 50.
        at = {first.x + (first.width - int(size.width)) / 2, first.y + (first.height - int(size.height)) / 2,
              int(size.width), int(size.height), false};
    }
    v->window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, at.width, at.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (v->window_) {
        v->renderer_ =
            SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!v->renderer_) {
            PLOG("no accelerated renderer (%s): drawing with SDL's software renderer", SDL_GetError());
            v->renderer_ = SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (v->renderer_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(v->renderer_, &info) == 0)
            PLOG("drawing with SDL's %s renderer%s", info.name ? info.name : "?",
                 (info.flags & SDL_RENDERER_ACCELERATED) ? " on the graphics card" : " in software");
        // SDL reads this hint when a texture is created, so it must be set before refit makes the
        // canvas.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        v->refit();
    }
    // Failures from the window onwards meet here: without a window or a renderer, refit never ran
    // and there is no canvas.
    if (!v->canvas_ || !v->canvas_->isValid()) {
        why = SDL_GetError();
        return nullptr; // the destructor closes what was opened
    }
    if (place && place->fullScreen) v->toggleFullScreen();
    // SDL starts with text input on: the game asks for it only while a field has the keyboard.
    SDL_StopTextInput();
    return v;
}

void SdlVideo::refit() {
    // On a high-density screen the window has more pixels than points: draw them all.
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) SDL_GetWindowSize(window_, &pw, &ph);
    const Size frame = letterbox(design_, {float(pw), float(ph)});
    // A window that changes only the width of its bars keeps its frame, and the canvas is left
    // alone. The first call always goes on, as there is no canvas yet.
    if (canvas_ && frame == frame_) return;
    frame_ = frame;
    PLOG("frame of %.0f x %.0f pixels in a window of %d x %d", frame.width, frame.height, pw, ph);
    SDL_RenderSetLogicalSize(renderer_, int(frame.width), int(frame.height));
    if (canvas_)
        canvas_->resize(int(frame.width), int(frame.height));
    else
        canvas_ = std::make_unique<SdlCanvas>(renderer_, int(frame.width), int(frame.height));
}

// Gives the windowed position and size only; the full-screen flag is left to the caller. With a
// left border of 5 and a top border of 30, an inside at 100, 130 is stored as 95, 100.
WindowPlace SdlVideo::currentPlace() const {
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    // A window is opened with its frame where its inside was asked to be: the frame's
    // place is what brings it back to the same spot.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        now.x -= left;
        now.y -= top;
    }
    return now;
}

void SdlVideo::toggleFullScreen() {
    const bool full = !windowed_.fullScreen;
    // The place to come back to; SDL's own idea of it follows the window manager.
    if (full) windowed_ = currentPlace();
    // On refusal the flag keeps its old value, so the next F11 tries the same switch again.
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        PLOG("full screen %s refused: %s", full ? "on" : "off", SDL_GetError());
        return;
    }
    windowed_.fullScreen = full;
    // Done at once rather than on the size event; if the window reaches its final size later, that
    // event calls refit again.
    refit();
}

// True means the event is used up and translate never sees it. Auto-repeat of F11 is swallowed
// without switching, or holding the key would flip the window back and forth.
bool SdlVideo::handleWindowEvent(const SDL_Event& ev) {
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11) {
        if (!ev.key.repeat) toggleFullScreen();
        return true;
    }
    if (ev.type == SDL_KEYUP && ev.key.keysym.sym == SDLK_F11) return true;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refit();
    return false; // the game may want window events too (minimised, focus lost)
}

std::optional<WindowPlace> SdlVideo::place() const {
    // The stored place has its full-screen flag set, so the next run can reopen full screen and
    // still know the windowed spot.
    if (windowed_.fullScreen) return windowed_;
    return currentPlace();
}

void SdlVideo::setIcon(const Image& icon) {
    if (icon.width() <= 0 || icon.height() <= 0) return;
    // The surface borrows the icon's pixels without copying them, at four bytes each (a 64-pixel
    // row is 256 bytes). It must be freed while the icon still lives; SDL keeps its own copy for
    // the window.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba().data()), icon.width(),
                                           icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        PLOG("the window's icon is refused: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Also runs on an object that open gave up halfway, hence the null checks. The order is the
// reverse of creation.
SdlVideo::~SdlVideo() {
    canvas_.reset(); // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

// Adds to what the list already holds and empties SDL's queue. One event object serves the whole
// loop because translate resets it first.
void SdlVideo::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    InputEvent e;
    while (SDL_PollEvent(&ev))
        if (!handleWindowEvent(ev) && translate(ev, mouseDown_, e, typing_)) out.push_back(e);
}

void SdlVideo::setTextInput(bool on) {
    // translate reads this flag, so text still queued when typing ends is dropped.
    typing_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::string SdlVideo::clipboardText() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocates the text for the caller, so it is released with SDL's own free once copied.
    SDL_free(text);
    return out;
}

bool SdlVideo::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    PLOG("clipboard not set: %s", SDL_GetError());
    return false;
}

// Works from its arguments alone, so it needs no window. The caller must pass the same mouseDown
// each time, since a touch spans several events, and use the result only when this returns true.
bool SdlVideo::translate(const SDL_Event& ev, bool& mouseDown, InputEvent& e, bool typing) {
    e = InputEvent();
    switch (ev.type) {
    case SDL_TEXTINPUT:
        if (!typing || ev.text.text[0] == '\0') return false;
        e.kind = InputEvent::Kind::Text;
        e.text = ev.text.text;
        return true;
    case SDL_QUIT:
        e.kind = InputEvent::Kind::Quit;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Positions come in the frame's pixels: the renderer's logical size maps them.
        // On a touch screen SDL turns the first finger into these same mouse events.
        if (ev.button.button != SDL_BUTTON_LEFT) return false;
        // Drops a second press while one is held and a release without a press. After a cancelled
        // touch the late release ends here, so the game gets Began and Cancelled but no Ended.
        if ((ev.type == SDL_MOUSEBUTTONDOWN) == mouseDown) return false; // no end without a start
        mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
        e.phase = mouseDown ? TouchPhase::Began : TouchPhase::Ended;
        e.x = float(ev.button.x);
        e.y = float(ev.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (!mouseDown) return false;
        e.phase = TouchPhase::Moved;
        e.x = float(ev.motion.x);
        e.y = float(ev.motion.y);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode k = ev.key.keysym.sym;
        // Must come before the general mapping, which would turn Backspace into Back and Return
        // into Enter while a field is being edited.
        if (typing && (k == SDLK_BACKSPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
            // Held down, Backspace goes on deleting.
            if (ev.type != SDL_KEYDOWN || (ev.key.repeat && k != SDLK_BACKSPACE)) return false;
            e.kind = k == SDLK_BACKSPACE ? InputEvent::Kind::TextDelete : InputEvent::Kind::TextDone;
            return true;
        }
        if (ev.key.repeat) return false;
        KeyCode code = KeyCode::None;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK)
            code = KeyCode::Back;
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
            code = KeyCode::Enter;
        else if (k == SDLK_SPACE)
            code = KeyCode::Space;
        else if (k == SDLK_LEFT)
            code = KeyCode::Left;
        else if (k == SDLK_RIGHT)
            code = KeyCode::Right;
        else if (k == SDLK_UP)
            code = KeyCode::Up;
        else if (k == SDLK_DOWN)
            code = KeyCode::Down;
        else if (k == SDLK_MENU)
            code = KeyCode::Menu;
        else if (k == SDLK_f)
            code = KeyCode::F;
        else if (k == SDLK_TAB)
            code = (ev.key.keysym.mod & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab;
        if (code == KeyCode::None) return false;
        e.kind = InputEvent::Kind::Key;
        e.key = code;
        e.pressed = ev.type == SDL_KEYDOWN;
        return true;
    }
    case SDL_WINDOWEVENT:
        // On the desktop a minimised window is the app in the background.
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
            // SDL also reports a restore when a maximised window returns to normal size, so
            // Foreground can arrive without a Background before it.
            e.kind = ev.window.event == SDL_WINDOWEVENT_MINIMIZED ? InputEvent::Kind::Background
                                                                  : InputEvent::Kind::Foreground;
            return true;
        }
        // Losing focus may mean the release never arrives, so a touch in progress is cancelled
        // here. Its position stays 0, 0.
        if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !mouseDown) return false;
        mouseDown = false;
        e.phase = TouchPhase::Cancelled;
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        e.kind = InputEvent::Kind::Background;
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        e.kind = InputEvent::Kind::Foreground;
        return true;
    default:
        return false;
    }
}

// The canvas stays owned here; refit resizes it in place, so the pointer holds until this object
// is destroyed.
Canvas* SdlVideo::canvas() {
    return canvas_.get();
}

// The argument is ignored: what is shown is the canvas that canvas() hands out.
void SdlVideo::present(const Canvas&) {
    canvas_->present();
}

} // namespace platform
