#pragma once
// The room's move list: a small "Moves" button beside the player's clock opens a sheet
// over the upper half of the board with the game's moves so far, numbered in pairs in
// the player's language (WXF in English, the Vietnamese notation in Vietnamese), the
// last move in gold; it follows the game to its newest rows and scrolls back by a drag.
// A tap on the sheet (or the button again) closes it. Two buttons on the sheet copy the
// game (as a PGN record) or the position (as FEN) to the clipboard.
#include "Classes/Game/Logic/GameRecord.h"
#include "Platform/Scene/Vec2.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class LayerColor;
class Node;
} // namespace platform

class MoveListPanel {
public:
    static constexpr int kToggleTag = 60;
    static constexpr int kCopyGameTag = 61;
    static constexpr int kCopyPositionTag = 62;
    static constexpr int kRowsShown = 9;

    // The button in `buttonParent` at `buttonAt` and the closed sheet on `board`.
    void attach(platform::Node* board, platform::Node* buttonParent, platform::Vec2 buttonAt);
    platform::Button* button() const { return button_; }
    platform::Button* copyGameButton() const { return copyGame_; }
    platform::Button* copyPositionButton() const { return copyPosition_; }

    void setEnglish(bool english);
    // The copy buttons' work: the record (whole game) or the position after its moves
    // (FEN) on the clipboard, and a toast saying whether it went there.
    static void copy(bool wholeGame, const GameRecord& record);
    void toggle();
    bool isOpen() const;
    // The moves of `record`, redrawn only when they changed (or the language did).
    void show(const GameRecord& record);

    // What the sheet shows, for the tests: each row's cells as "number|red|black", and
    // the move marked as the last.
    std::vector<std::string> shownRows() const;
    std::string markedMove() const;

    // Touches while the sheet is open: true when `world` is on it; a drag scrolls, a
    // touch that did not move closes it.
    bool touchBegan(const platform::Vec2& world);
    void touchMoved(const platform::Vec2& world);
    void touchEnded();

private:
    void redraw();

    platform::Node* board_ = nullptr;
    platform::Button* button_ = nullptr;
    platform::Button* copyGame_ = nullptr;
    platform::Button* copyPosition_ = nullptr;
    platform::LayerColor* sheet_ = nullptr;
    platform::Label* title_ = nullptr;
    std::vector<platform::Label*> cells_; // per row: number, red, black
    bool english_ = true;
    std::vector<std::string> moves_;
    std::string fen_;
    // Rows scrolled back from the newest; a new move shows the newest again.
    int scrolledBack_ = 0;
    float dragStartY_ = 0.f;
    int dragStartBack_ = 0;
    bool dragged_ = false;
};
