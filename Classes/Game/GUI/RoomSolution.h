#pragma once
// "Show solution": a set position's winning line played on the room's board, a move at a
// time at a slow pace, with the usual slides; at the end the last position stays a moment
// and `done` is called (the room lays its own game out again).
#include "Classes/Game/Logic/SolutionList.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Node;
}

class BoardView;
class GameRule;

class RoomSolution {
public:
    // Seconds from one move's landing to the next move.
    static constexpr float kPace = 1.2f;

    // `owner` runs the waits between the moves (they end with it).
    void attach(BoardView* board, platform::Node* owner);
    // Lays out `fen` and plays `line` from it; false, with nothing done, when the line is
    // empty or a move of it cannot be played there.
    bool play(const std::string& fen, const SolutionList::Line& line, std::function<void()> done);
    bool playing() const { return playing_; }
    // The moves shown so far.
    int shown() const { return next_; }

private:
    void step();
    void wait(float seconds, std::function<void()> then);

    BoardView* board_ = nullptr;
    platform::Node* owner_ = nullptr;
    std::shared_ptr<GameRule> rule_;
    SolutionList::Line line_;
    std::function<void()> done_;
    int next_ = 0;
    bool playing_ = false;
};
