#pragma once
// The room's small game menu: a "Game" button under the move list's button, and, while
// it is open, two buttons beside it, over the player's panel, to resign and to offer a
// draw. The room answers their tags; the menu only shows and hides them and gives them
// their titles.
namespace platform {
class Button;
class Node;
struct Vec2;
} // namespace platform

class RoomGameMenu {
public:
    static constexpr int kMenuTag = 70;
    static constexpr int kResignTag = 71;
    static constexpr int kDrawTag = 72;

    // Puts the menu's button at `at` in `parent` and its two choices left of it, closed.
    void attach(platform::Node* parent, const platform::Vec2& at);
    void localization();
    void toggle();
    void close();
    bool isOpen() const;

    platform::Button* button() const { return button_; }
    platform::Button* resignButton() const { return resign_; }
    platform::Button* drawButton() const { return draw_; }

private:
    void show(bool open);

    platform::Button* button_ = nullptr;
    platform::Button* resign_ = nullptr;
    platform::Button* draw_ = nullptr;
};
