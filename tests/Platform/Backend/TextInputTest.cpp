// Typing into a text field on the desktop: SDL's text events while a field has the
// keyboard, and the Director handing them to that field.
#include "Platform/Backend/Null/NullVideo.h"
#include "Platform/Backend/SDL/SdlVideo.h"
#include "Platform/UI/TextField.h"
#include "tests/Platform/Backend/SdlEvents.h"
#include "tests/support/DirectorFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

using sdltest::key;
using sdltest::typed;

// The typing flag stays the same for the whole list, while the down flag carries over from one
// event to the next.
std::vector<InputEvent> translateAll(const std::vector<SDL_Event>& events, bool typing) {
    bool down = false;
    std::vector<InputEvent> out;
    for (const auto& ev : events) {
        InputEvent e;
        if (SdlVideo::translate(ev, down, e, typing)) out.push_back(e);
    }
    return out;
}

TEST(TextInput, WhileTypingBackspaceDeletesAndEnterEndsEscapeStaysTheBackKey) {
    // The hex escapes are the three UTF-8 bytes of one letter. The n after them is not a hex
    // digit, so the last escape ends before it.
    const std::vector<SDL_Event> events{
        typed("Tr\xe1\xba\xa7n"),       key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_BACKSPACE, 1),
        key(SDL_KEYUP, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_RETURN),    key(SDL_KEYDOWN, SDLK_ESCAPE)};
    const auto got = translateAll(events, true);
    // Six events give five, because the release of Backspace means nothing while typing.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].kind, InputEvent::Kind::Text);
    EXPECT_EQ(got[0].text, "Tr\xe1\xba\xa7n");
    EXPECT_EQ(got[1].kind, InputEvent::Kind::TextDelete);
    EXPECT_EQ(got[2].kind, InputEvent::Kind::TextDelete) << "held down it goes on deleting";
    EXPECT_EQ(got[3].kind, InputEvent::Kind::TextDone);
    EXPECT_EQ(got[4].kind, InputEvent::Kind::Key);
    EXPECT_EQ(got[4].key, KeyCode::Back);

    // Not typing: no text, and Backspace is the back key.
    const auto idle = translateAll(events, false);
    // The text and the key repeat drop out, which leaves Backspace down and up, Return down and
    // Escape down.
    ASSERT_EQ(idle.size(), 4u);
    for (const auto& e : idle)
        EXPECT_EQ(e.kind, InputEvent::Kind::Key);
    EXPECT_EQ(idle[0].key, KeyCode::Back);
}

class TypingTest : public DirectorFixture {};

TEST_F(TypingTest, TypedTextGoesToTheFieldThatHasTheKeyboard) {
    auto field = TextField::create("name");
    ASSERT_NE(field, nullptr);
    scene().addChild(field);
    // A static_cast checks nothing, so this relies on the fixture running the Director on a
    // NullVideo.
    auto& video = static_cast<NullVideo&>(director().backend());
    InputEvent text;
    text.kind = InputEvent::Kind::Text;
    text.text = "abc";
    video.queue(text); // nobody has the keyboard: dropped
    frames(1);
    EXPECT_EQ(field->getString(), "");

    field->attachWithIME();
    video.queue(text);
    InputEvent erase;
    erase.kind = InputEvent::Kind::TextDelete;
    video.queue(erase);
    // Both queued events are handled in this one frame and in queue order: "abc" is typed, then
    // its last letter is erased.
    frames(1);
    EXPECT_EQ(field->getString(), "ab");
    InputEvent done;
    done.kind = InputEvent::Kind::TextDone;
    video.queue(done);
    frames(1);
    // TextDone makes the field give up the keyboard, so later text would need a new attachWithIME.
    EXPECT_FALSE(field->isAttached());
}

} // namespace
