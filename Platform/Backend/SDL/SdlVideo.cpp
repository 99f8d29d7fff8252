#include "Platform/Backend/SDL/SdlVideo.h"

#include "Platform/Backend/SDL/SdlCanvas.h"
#include "Platform/Core/LogOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

Size SdlVideo::fitFrame(Size design, Size desktop) {
    const float k = std::min(desktop.width * 0.9f / design.width, desktop.height * 0.9f / design.height);
    const float s = k > 0.f ? k : 1.f;
    return {std::max(1.f, std::floor(design.width * s)), std::max(1.f, std::floor(design.height * s))};
}

std::unique_ptr<SdlVideo> SdlVideo::open(const std::string& title, Size design, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlVideo> v(new SdlVideo());
    // SDL falls back to drivers that draw nowhere a person can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
        why = "the SDL video driver '" + name + "' shows nothing";
        return nullptr;
    }
    SDL_Rect usable{0, 0, int(design.width), int(design.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    v->frame_ = fitFrame(design, {float(usable.w), float(usable.h)});
    const int w = int(v->frame_.width), h = int(v->frame_.height);
    v->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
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
        // On a high-density screen the window has more pixels than points: draw them all.
        int pw = w, ph = h;
        if (SDL_GetRendererOutputSize(v->renderer_, &pw, &ph) == 0 && pw > 0 && ph > 0) {
            v->frame_ = {float(pw), float(ph)};
        } else {
            pw = w;
            ph = h;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(v->renderer_, pw, ph);
        v->canvas_ = std::make_unique<SdlCanvas>(v->renderer_, pw, ph);
    }
    if (!v->canvas_ || !v->canvas_->isValid()) {
        why = SDL_GetError();
        return nullptr; // the destructor closes what was opened
    }
    // SDL starts with text input on: the game asks for it only while a field has the keyboard.
    SDL_StopTextInput();
    return v;
}

SdlVideo::~SdlVideo() {
    canvas_.reset(); // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlVideo::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlVideo::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    InputEvent e;
    while (SDL_PollEvent(&ev))
        if (translate(ev, mouseDown_, e, typing_)) out.push_back(e);
}

void SdlVideo::setTextInput(bool on) {
    typing_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::string SdlVideo::clipboardText() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SdlVideo::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    PLOG("clipboard not set: %s", SDL_GetError());
    return false;
}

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
        if (code == KeyCode::None) return false;
        e.kind = InputEvent::Kind::Key;
        e.key = code;
        e.pressed = ev.type == SDL_KEYDOWN;
        return true;
    }
    case SDL_WINDOWEVENT:
        // On the desktop a minimised window is the app in the background.
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_RESTORED) {
            e.kind = ev.window.event == SDL_WINDOWEVENT_MINIMIZED ? InputEvent::Kind::Background
                                                                  : InputEvent::Kind::Foreground;
            return true;
        }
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

Canvas* SdlVideo::canvas() {
    return canvas_.get();
}

void SdlVideo::present(const Canvas&) {
    canvas_->present();
}

} // namespace platform
