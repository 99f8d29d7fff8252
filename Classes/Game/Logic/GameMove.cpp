/*
 * Builds, copies and compares moves. The create functions copy the cells they are given, so a
 * recorded move keeps the pieces it saw while the board goes on changing. Copying a move goes
 * through clone, which takes new snapshots and then carries over the remaining fields.
 */
#include "Classes/Game/Logic/GameMove.h"

#include "Classes/Game/Logic/RecyclingAllocator.h"

std::shared_ptr<Cell> GameMove::snapshot(const std::shared_ptr<Cell>& cell) {
    return cell ? std::allocate_shared<Cell>(RecyclingAllocator<Cell>(), cell->getCellId(), cell->getIndex())
                : nullptr;
}

std::shared_ptr<GameMove> GameMove::create() {
    return std::allocate_shared<GameMove>(RecyclingAllocator<GameMove>());
}

namespace {
// The two snapshots of a move, made in one block that both share.
struct SnapshotPair {
    Cell from;
    Cell to;
};
} // namespace

std::shared_ptr<GameMove> GameMove::create(const std::shared_ptr<Cell>& from,
                                           const std::shared_ptr<Cell>& to) {
    auto move = create();
    if (from && to) {
        // Each pointer made from this block keeps the whole pair alive, so one cell may safely
        // outlive the move and the other pointer.
        auto pair =
            std::allocate_shared<SnapshotPair>(RecyclingAllocator<SnapshotPair>(), SnapshotPair{*from, *to});
        move->from_ = std::shared_ptr<Cell>(pair, &pair->from);
        move->to_ = std::shared_ptr<Cell>(pair, &pair->to);
    } else {
        move->from_ = snapshot(from);
        move->to_ = snapshot(to);
    }
    return move;
}

std::shared_ptr<GameMove> GameMove::create(const std::shared_ptr<GameMove>& move) {
    return move ? move->clone() : create();
}

std::shared_ptr<GameMove> GameMove::clone() const {
    // The two-cell create leaves the flag and the quiet-ply count at their defaults, so they are
    // copied by hand; a field added to the class needs a line here too.
    auto copy = create(from_, to_);
    copy->checkMate_ = checkMate_;
    copy->quietPliesBefore_ = quietPliesBefore_;
    return copy;
}

bool GameMove::validMove() const {
    return validMove(from_, to_);
}

bool GameMove::validMove(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to) {
    // The pointers are tested before they are read. How the piece moves is not looked at, only who
    // stands on the two points.
    return from && to && !from->isEmpty() && from->getPlayerId() != to->getPlayerId();
}

std::string GameMove::toStr() const {
    return "{Move: From: " + (from_ ? from_->toStr() : std::string("null")) +
           " to: " + (to_ ? to_->toStr() : std::string("null")) + "}";
}

bool GameMove::operator==(const std::shared_ptr<GameMove>& other) const {
    // A move lacking a cell equals nothing, not even itself.
    return other && from_ && to_ && other->from_ && other->to_ && from_ == other->from_ && to_ == other->to_;
}

bool operator==(const std::shared_ptr<GameMove>& a, const std::shared_ptr<GameMove>& b) {
    // A null left side gives false before it is dereferenced, so two null moves compare unequal.
    return a && *a == b;
}

bool operator!=(const std::shared_ptr<GameMove>& a, const std::shared_ptr<GameMove>& b) {
    return !(a == b);
}
