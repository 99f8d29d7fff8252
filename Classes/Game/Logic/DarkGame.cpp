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
    keys_.assign(1, position_.key());
    return true;
}

bool DarkGame::play(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89 || result().isOver()) return false;
    const DarkPosition::Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(to)};
    if (!position_.isLegal(m)) return false;
    Ply ply;
    ply.move = m;
    if (position_.turns(m)) ply.outcome.turned = static_cast<int8_t>(deal_.kindAt(from));
    if (position_.uncovers(m)) ply.outcome.uncovered = static_cast<int8_t>(deal_.kindAt(to));
    position_.make(m, ply.outcome, ply.undo);
    ply.check = position_.inCheck(position_.sideToMove());
    deal_.set(from, -1);
    deal_.set(to, -1);
    plies_.push_back(ply);
    keys_.push_back(position_.key());
    return true;
}

bool DarkGame::undo() {
    if (plies_.empty()) return false;
    const Ply& ply = plies_.back();
    position_.unmake(ply.undo);
    if (ply.outcome.turned >= 0) deal_.set(ply.move.from, ply.outcome.turned);
    if (ply.outcome.uncovered >= 0) deal_.set(ply.move.to, ply.outcome.uncovered);
    plies_.pop_back();
    keys_.pop_back();
    return true;
}

std::string DarkGame::plyText(size_t index) const {
    if (index >= plies_.size()) return std::string();
    const int side = index % 2 == 0 ? startPosition_.sideToMove() : 1 - startPosition_.sideToMove();
    return DarkPosition::moveText(plies_[index].move, plies_[index].outcome, side);
}

GameResult DarkGame::result() {
    // Repetition: positions since the last ply that took or turned a piece.
    size_t first = 0;
    for (size_t i = plies_.size(); i > 0; --i)
        if (plies_[i - 1].undo.capturedCode || plies_[i - 1].outcome.turned >= 0) {
            first = i;
            break;
        }
    int seen = 0;
    size_t cycleStart = keys_.size() - 1;
    for (size_t i = keys_.size(); i-- > first;)
        if (keys_[i] == keys_.back()) {
            ++seen;
            cycleStart = i;
        }
    if (seen >= 3) {
        // The plies of the cycle: did each side check with every one of its moves?
        bool always[2] = {true, true};
        const int moverAtStart = startPosition_.sideToMove();
        for (size_t i = cycleStart; i < plies_.size(); ++i) {
            const int mover = i % 2 == 0 ? moverAtStart : 1 - moverAtStart;
            always[mover] = always[mover] && plies_[i].check;
        }
        if (always[0] != always[1])
            return GameResult::win(always[0] ? 1 : 0, GameResult::Reason::PerpetualCheck);
        return GameResult::draw(GameResult::Reason::Repetition);
    }
    if (position_.canDraw())
        return GameResult::draw(position_.quietPlies() >= 50 ? GameResult::Reason::MoveLimit
                                                             : GameResult::Reason::Material);
    if (!position_.hasLegalMove())
        return GameResult::win(1 - position_.sideToMove(), position_.inCheck(position_.sideToMove())
                                                               ? GameResult::Reason::Checkmate
                                                               : GameResult::Reason::Stalemate);
    return GameResult::ongoing();
}
