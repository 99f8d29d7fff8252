/*
 * Keeps moves as a stack on which new moves are pushed and the newest is taken back first.
 */
#include "Classes/Game/Logic/History.h"

std::shared_ptr<History> History::create() {
    return std::make_shared<History>();
}

void History::push_back(const std::shared_ptr<GameMove>& move) {
    // A null move is stored as an empty one, so the list holds no null entries.
    moves_.push_back(GameMove::create(move));
}

std::shared_ptr<GameMove> History::pop_back() {
    if (moves_.empty()) return nullptr;
    auto move = moves_.back();
    moves_.pop_back();
    return move;
}

std::shared_ptr<GameMove> History::back() const {
    return moves_.empty() ? nullptr : moves_.back();
}
