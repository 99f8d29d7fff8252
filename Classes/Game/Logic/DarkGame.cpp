/*
 * Keeps the position, the hidden assignment, the list of plies and the repetition history in step.
 * Each move reads its outcome from the assignment, is made on the position, and is then recorded
 * in the list and the history; taking back reverses all four. A change to one of them without the
 * others would break later undo or judging.
 */
#include "Classes/Game/Logic/DarkGame.h"

DarkGame::DarkGame() {
    start(0);
}

void DarkGame::start(uint64_t seed) {
    DarkPosition position;
    position.reset();
    setUp(position, DarkDeal::shuffle(seed));
}

bool DarkGame::setUp(const DarkPosition& position, const DarkDeal& deal) {
    if (!deal.fits(position)) return false;
    startPosition_ = position_ = position;
    startDeal_ = deal_ = deal;
    plies_.clear();
    history_.reset(position_);
    return true;
}

bool DarkGame::play(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89 || result().isOver()) return false;
    const DarkPosition::Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
    if (!position_.isLegal(m)) return false;
    Ply ply;
    ply.move = m;
    // The kinds must be read before the assignment is cleared below; undo() puts them back from
    // the stored outcome.
    if (position_.turns(m)) ply.outcome.turned = static_cast<int8_t>(deal_.kindAt(from));
    if (position_.uncovers(m)) ply.outcome.uncovered = static_cast<int8_t>(deal_.kindAt(to));
    // Worked out before make(), which changes the points these tests look at.
    const bool irreversible = position_.turns(m) || position_.at(m.to) != 0;
    position_.make(m, ply.outcome, ply.undo);
    // Both points lose their kind: one is now empty and the other holds a face-up piece.
    deal_.set(from, -1);
    deal_.set(to, -1);
    plies_.push_back(ply);
    history_.add(position_, irreversible);
    return true;
}

bool DarkGame::undo() {
    if (plies_.empty()) return false;
    // This refers into the list, so the ply has to stay there until its last use.
    const Ply& ply = plies_.back();
    position_.unmake(ply.undo);
    if (ply.outcome.turned >= 0) deal_.set(ply.move.from, ply.outcome.turned);
    if (ply.outcome.uncovered >= 0) deal_.set(ply.move.to, ply.outcome.uncovered);
    plies_.pop_back();
    history_.removeLast();
    return true;
}

std::string DarkGame::plyText(size_t index) const {
    if (index >= plies_.size()) return std::string();
    // Sides alternate from the starting side: if black began, ply 0 is black's and ply 1 red's.
    const int side = index % 2 == 0 ? startPosition_.sideToMove() : 1 - startPosition_.sideToMove();
    return DarkPosition::moveText(plies_[index].move, plies_[index].outcome, side);
}

GameResult DarkGame::result() {
    // The order decides which reason is given when several endings apply at once.
    if (const GameResult repeated = history_.judge(); repeated.isOver()) return repeated;
    if (position_.canDraw())
        return GameResult::draw(position_.quietPlies() >= 50 ? GameResult::Reason::MoveLimit
                                                             : GameResult::Reason::Material);
    if (!position_.hasLegalMove())
        return GameResult::win(1 - position_.sideToMove(), position_.inCheck(position_.sideToMove())
                                                               ? GameResult::Reason::Checkmate
                                                               : GameResult::Reason::Stalemate);
    return GameResult::ongoing();
}
