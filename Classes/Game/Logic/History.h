#pragma once
// The moves made in the current game, oldest first. Each move given is stored as a copy.
#include "Classes/Game/Logic/GameMove.h"

#include <memory>
#include <vector>

class History {
public:
    static std::shared_ptr<History> create();

    bool isEmpty() const { return moves_.empty(); }
    size_t size() const { return moves_.size(); }
    // Appends GameMove::create(move).
    void push_back(const std::shared_ptr<GameMove>& move);
    // Removes and returns the newest move; null when the history is empty.
    std::shared_ptr<GameMove> pop_back();
    // The newest move, not removed; null when the history is empty.
    std::shared_ptr<GameMove> back() const;
    std::vector<std::shared_ptr<GameMove>> getListMove() const { return moves_; }
    void reset() { moves_.clear(); }

private:
    std::vector<std::shared_ptr<GameMove>> moves_;
};
