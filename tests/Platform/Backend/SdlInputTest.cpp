// How SDL events become the game's input: the mouse as the single touch, Escape and
// Backspace as the back key, key repeats and other buttons ignored.
#include "Platform/Backend/SDL/SdlVideo.h"
#include "tests/Platform/Backend/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

using sdltest::button;
using sdltest::key;
using sdltest::motion;

// Feeds SDL events one by one through SdlVideo::translate and collects the input events it
// accepts, which the tests then check for kind, phase, position and key. The button state in down
// is handed from call to call and starts as false on each run, so a press and the moves or release
// that depend on it must be in the same list. An event that translate refuses leaves no entry, so
// the size of the result shows what was ignored.
std::vector<InputEvent> run(const std::vector<SDL_Event>& events) {
    bool down = false;
    std::vector<InputEvent> out;
    for (const auto& ev : events) {
        // A fresh event each time, so no field set for one SDL event can show up in the next.
        InputEvent e;
        if (SdlVideo::translate(ev, down, e)) out.push_back(e);
    }
    return out;
}

TEST(SdlInput, TheLeftButtonIsTheTouchAndMovesCountOnlyWhileItIsDown) {
    const auto got =
        run({motion(1, 1), button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(11, 21),
             button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONUP, 12, 22),
             motion(13, 23), button(SDL_MOUSEBUTTONUP, 14, 24)});
    // Seven events go in and three come out: the move before the press, the right button, the move
    // after the release and the second release leave nothing.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].phase, TouchPhase::Began);
    EXPECT_EQ(got[0].x, 10.f);
    EXPECT_EQ(got[0].y, 20.f);
    EXPECT_EQ(got[1].phase, TouchPhase::Moved);
    EXPECT_EQ(got[2].phase, TouchPhase::Ended);
    EXPECT_EQ(got[2].x, 12.f);
    for (const auto& e : got)
        EXPECT_EQ(e.kind, InputEvent::Kind::Touch);
}

TEST(SdlInput, LosingFocusCancelsATouchInProgress) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The first focus loss finds no touch and gives nothing. The second comes during the touch and
    // ends it, so the later release has nothing left to end and only the press and the cancel
    // remain.
    const auto got = run({focus, button(SDL_MOUSEBUTTONDOWN, 1, 1), focus, button(SDL_MOUSEBUTTONUP, 1, 1)});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].phase, TouchPhase::Cancelled);
}

struct KeyCase {
    SDL_Keycode sym;
    KeyCode code; // None: ignored
};

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, MapToTheGamesKeyCodes) {
    const auto got = run({key(SDL_KEYDOWN, GetParam().sym), key(SDL_KEYDOWN, GetParam().sym, 1),
                          key(SDL_KEYUP, GetParam().sym)});
    // An ignored key must give nothing for press, repeat and release alike; the return keeps the
    // checks below from indexing an empty list.
    if (GetParam().code == KeyCode::None) {
        EXPECT_TRUE(got.empty());
        return;
    }
    ASSERT_EQ(got.size(), 2u) << "a key repeat reached the game";
    EXPECT_TRUE(got[0].pressed);
    EXPECT_FALSE(got[1].pressed);
    EXPECT_EQ(got[1].kind, InputEvent::Kind::Key);
    EXPECT_EQ(got[1].key, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    All, SdlKeys,
    ::testing::Values(KeyCase{SDLK_ESCAPE, KeyCode::Back}, KeyCase{SDLK_BACKSPACE, KeyCode::Back},
                      KeyCase{SDLK_AC_BACK, KeyCode::Back}, KeyCase{SDLK_RETURN, KeyCode::Enter},
                      KeyCase{SDLK_TAB, KeyCode::Tab}, KeyCase{SDLK_SPACE, KeyCode::Space},
                      KeyCase{SDLK_LEFT, KeyCode::Left}, KeyCase{SDLK_DOWN, KeyCode::Down},
                      KeyCase{SDLK_f, KeyCode::F}, KeyCase{SDLK_F11, KeyCode::None}, // the window's own
                      KeyCase{SDLK_a, KeyCode::None}));

TEST(SdlInput, ShiftTabGoesBack) {
    SDL_Event down = key(SDL_KEYDOWN, SDLK_TAB);
    // The key symbol is the same SDLK_TAB that gives Tab in the table above; the shift bit in the
    // modifiers is what makes it BackTab.
    down.key.keysym.mod = KMOD_LSHIFT;
    const auto got = run({down});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, KeyCode::BackTab);
}

TEST(SdlInput, QuitAndAppStateEvents) {
    SDL_Event quit{}, bg{}, fg{}, minimised{}, restored{};
    quit.type = SDL_QUIT;
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    // Minimise and restore share one SDL event type, and only the window sub-event set below tells
    // them apart.
    minimised.type = restored.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    const auto got = run({quit, bg, fg, minimised, restored});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].kind, InputEvent::Kind::Quit);
    EXPECT_EQ(got[1].kind, InputEvent::Kind::Background);
    EXPECT_EQ(got[2].kind, InputEvent::Kind::Foreground);
    EXPECT_EQ(got[3].kind, InputEvent::Kind::Background) << "a minimised window";
    EXPECT_EQ(got[4].kind, InputEvent::Kind::Foreground) << "restored";
}

} // namespace
