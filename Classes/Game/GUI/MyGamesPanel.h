#pragma once
// "My games" in the lobby: a button below the game modes opens a sheet listing the kept
// games (GameRecordStore), newest first, each with its date, opponent, result for the
// player and length; a tap on a game opens it on the replay screen, a drag scrolls the
// list, a tap on the title closes the sheet. "Paste" opens a game or a position (FEN)
// from the clipboard the same way.
#include "Classes/Engine/User/GameRecordStore.h"
#include "Platform/Scene/Vec2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class LayerColor;
class Node;
} // namespace platform

class MyGamesPanel {
public:
    static constexpr int kToggleTag = 70;
    static constexpr int kPasteTag = 71;
    static constexpr int kRowsShown = 10;
    // Opens a kept game (the replay screen in the game).
    using Open = std::function<void(const GameRecord&)>;

    // The button in `parent` at `buttonAt` and the closed sheet covering `parent`.
    void attach(platform::Node* parent, platform::Vec2 buttonAt, Open open);
    platform::Button* button() const { return button_; }
    platform::Button* pasteButton() const { return paste_; }
    // Opens the game or position of `text` (the clipboard's); false, with a toast, when it
    // is neither.
    bool paste(const std::string& text);
    void localize();
    // Opens the sheet with the games of `store` as they are now, or closes it.
    void toggle(const GameRecordStore& store);
    bool isOpen() const;

    // One row's text: date, opponent, result for the player (red), length in moves.
    static std::string describe(const GameRecordStore::Entry& entry);
    // What the sheet shows, for the tests: each row's text.
    std::vector<std::string> shownRows() const;

    // Touches while the sheet is open (true when on it): a drag scrolls, a tap on a row
    // opens its game, a tap elsewhere on the sheet closes it.
    bool touchBegan(const platform::Vec2& world);
    void touchMoved(const platform::Vec2& world);
    void touchEnded(const platform::Vec2& world);

private:
    void redraw();

    platform::Button* button_ = nullptr;
    platform::Button* paste_ = nullptr;
    platform::LayerColor* sheet_ = nullptr;
    platform::Label* title_ = nullptr;
    std::vector<platform::Label*> rows_;
    Open open_;
    std::string folder_;
    std::vector<GameRecordStore::Entry> entries_;
    int first_ = 0;
    float dragStartY_ = 0.f;
    int dragStartFirst_ = 0;
    bool dragged_ = false;
};
