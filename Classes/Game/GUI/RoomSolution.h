#pragma once
// "Show solution": a set position's winning line played on the room's board with the
// usual slides, a move at a time. The moves come at a slow automatic pace, and a tap on
// the board or the bar's "Next move" plays the next one at once; "Pause" / "Play" stops
// and starts the pace. While it plays, a bar over the room's request buttons holds those
// two and "Close", under a line saying which move of how many is shown (and the mate, once it is on the
// board). Once the mate is on the board it stays: a moment at the automatic pace, until the next tap
// otherwise. "Close" (or the back key, through the room) ends it at any time, after the move sliding has
// landed; then `done` is called (the room lays its own game out again).
#include "Classes/Game/Logic/SolutionList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class Node;
} // namespace platform

class BoardView;
class GameRule;

class RoomSolution {
public:
    // Seconds from one move's landing to the next move, and the mate's stay, at the
    // automatic pace.
    static constexpr float kPace = 1.2f;
    static constexpr float kMateStay = 2.4f;
    // The bar's buttons.
    static constexpr int kNextTag = 80;
    static constexpr int kAutoTag = 81;
    static constexpr int kCloseTag = 82;

    // `owner` runs the waits between the moves (they end with it); the bar is put on
    // `barPlace` (the room's bottom bar; none when null). The bar's buttons, for the
    // owner to route their presses here (press).
    std::vector<platform::Button*> attach(BoardView* board, platform::Node* owner, platform::Node* barPlace);
    // Lays out `fen` and plays `line` from it at the automatic pace; false, with nothing
    // done, when the line is empty or a move of it cannot be played there.
    bool play(const std::string& fen, const SolutionList::Line& line, std::function<void()> done);
    bool playing() const { return playing_; }
    // The moves shown so far (the one sliding included).
    int shown() const { return next_; }
    // The automatic pace is on.
    bool automatic() const { return automatic_; }
    // The next move at once (the end, once the mate is on the board); nothing while a
    // move slides.
    void stepNow();
    // Pause or play the automatic pace.
    void toggleAutomatic();
    // Ends the showing (once a sliding move has landed).
    void close();
    // A press of one of the bar's buttons; false for another tag.
    bool press(int tag);

private:
    void step();
    void landed();
    void finish();
    void wait(float seconds);
    void showBar(bool shown);
    void titleBar();

    BoardView* board_ = nullptr;
    platform::Node* owner_ = nullptr;
    platform::Node* bar_ = nullptr;
    platform::Button* nextButton_ = nullptr;
    platform::Button* autoButton_ = nullptr;
    platform::Button* closeButton_ = nullptr;
    platform::Label* caption_ = nullptr;
    std::shared_ptr<GameRule> rule_;
    SolutionList::Line line_;
    std::function<void()> done_;
    int next_ = 0;
    bool playing_ = false;
    bool sliding_ = false;
    bool automatic_ = true;
    bool closeAsked_ = false;
    // Identifies the wait scheduled last: an older one that comes due does nothing.
    unsigned waitId_ = 0;
};
