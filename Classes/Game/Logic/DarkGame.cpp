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
    return true;
}

bool DarkGame::play(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89 || result() != Result::Playing) return false;
    const DarkPosition::Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
    if (!position_.isLegal(m)) return false;
    Ply ply;
    ply.move = m;
    if (position_.turns(m)) ply.outcome.turned = static_cast<int8_t>(deal_.kindAt(from));
    if (position_.uncovers(m)) ply.outcome.uncovered = static_cast<int8_t>(deal_.kindAt(to));
    position_.make(m, ply.outcome, ply.undo);
    deal_.set(from, -1);
    deal_.set(to, -1);
    plies_.push_back(ply);
    return true;
}

bool DarkGame::undo() {
    if (plies_.empty()) return false;
    const Ply& ply = plies_.back();
    position_.unmake(ply.undo);
    if (ply.outcome.turned >= 0) deal_.set(ply.move.from, ply.outcome.turned);
    if (ply.outcome.uncovered >= 0) deal_.set(ply.move.to, ply.outcome.uncovered);
    plies_.pop_back();
    return true;
}

std::string DarkGame::plyText(size_t index) const {
    if (index >= plies_.size()) return std::string();
    const int side = index % 2 == 0 ? startPosition_.sideToMove() : 1 - startPosition_.sideToMove();
    return DarkPosition::moveText(plies_[index].move, plies_[index].outcome, side);
}

DarkGame::Result DarkGame::result() {
    if (!position_.hasLegalMove()) return position_.sideToMove() == 0 ? Result::BlackWins : Result::RedWins;
    if (position_.canDraw()) return Result::Draw;
    return Result::Playing;
}
