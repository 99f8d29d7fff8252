/*
 * Puts mark sprites on the board node and remembers each as a weak reference with its cell and
 * picture. The show methods go through place, which needs attach to have run and otherwise yields
 * an empty record; the clear methods go through remove. The board's child list keeps the sprites
 * alive, so the queries test each reference before they report a mark.
 */
#include "Classes/Game/GUI/Board/BoardMarks.h"

#include "Platform/Scene/Sprite.h"

namespace {

bool validCell(int cell) {
    return cell >= 0 && cell <= 89;
}

} // namespace

// The geometry is kept by pointer: it must outlive the marks, and a change its owner makes in
// place is seen by the next placement.
void BoardMarks::attach(platform::Node* board, const BoardGeometry* geometry) {
    board_ = board;
    geometry_ = geometry;
}

BoardMarks::Placed BoardMarks::place(int cell, const char* picture, int z) {
    // The empty record has an expired node, so callers can store it as it is and the queries skip
    // it.
    if (!board_ || !geometry_ || !validCell(cell)) return {};
    auto sprite = platform::Sprite::create(picture);
    if (!sprite) return {};
    sprite->setPosition(geometry_->pointOf(cell));
    board_->addChild(sprite, z);
    return {sprite, {cell, picture}};
}

void BoardMarks::placeAgain() {
    if (!geometry_) return;
    auto again = [this](const Placed& placed) {
        if (auto node = placed.node.lock()) node->setPosition(geometry_->pointOf(placed.mark.cell));
    };
    for (const auto& placed : targets_)
        again(placed);
    for (const auto& placed : lastMoves_)
        again(placed);
    again(check_);
}

void BoardMarks::remove(Placed& placed) {
    // Locking holds the sprite while it leaves its parent. The record is then emptied, so removing
    // it again does nothing.
    if (auto node = placed.node.lock()) node->removeFromParent();
    placed = {};
}

// Adds to the targets already shown, so clearTargets must come first when the selection changes. A
// target that could not be placed is not recorded.
void BoardMarks::showTargets(const std::vector<Target>& targets) {
    for (const auto& target : targets) {
        Placed placed = place(target.cell, target.capture ? kCaptureTarget : kQuietTarget, kMarkZ);
        if (!placed.node.expired()) targets_.push_back(std::move(placed));
    }
}

void BoardMarks::clearTargets() {
    for (auto& placed : targets_)
        remove(placed);
    targets_.clear();
}

void BoardMarks::showLastMove(int side, int fromCell, int toCell) {
    if (side < 0 || side > 1) return;
    const int cells[2] = {fromCell, toCell};
    for (int k = 0; k < 2; ++k) {
        remove(lastMoves_[side * 2 + k]);
        // Each side owns two neighbouring slots: side 1 uses 2 for the previous point and 3 for
        // the point moved to. At z 0 these marks lie below the other kinds, which use kMarkZ.
        lastMoves_[side * 2 + k] = place(cells[k], kLastMove[side][k], 0);
    }
}

void BoardMarks::clearLastMove(int side) {
    if (side < 0 || side > 1) return;
    for (int k = 0; k < 2; ++k)
        remove(lastMoves_[side * 2 + k]);
}

void BoardMarks::clearLastMoves() {
    for (auto& placed : lastMoves_)
        remove(placed);
}

bool BoardMarks::hasLastMove(int side) const {
    // The previous point's slot stands for the pair.
    return side >= 0 && side <= 1 && !lastMoves_[side * 2].node.expired();
}

void BoardMarks::showCheck(int kingCell) {
    // An invalid cell leaves the present marker where it is; clearCheck is the way to take it off.
    if (!validCell(kingCell)) return;
    clearCheck();
    check_ = place(kingCell, kCheckMarker, kMarkZ);
}

void BoardMarks::clearCheck() {
    remove(check_);
}

std::vector<BoardMarks::Mark> BoardMarks::present(const std::vector<const Placed*>& placed) {
    std::vector<Mark> marks;
    for (const Placed* p : placed)
        if (!p->node.expired()) marks.push_back(p->mark);
    return marks;
}

std::vector<BoardMarks::Mark> BoardMarks::targets() const {
    std::vector<const Placed*> placed;
    for (const auto& p : targets_)
        placed.push_back(&p);
    return present(placed);
}

std::vector<BoardMarks::Mark> BoardMarks::lastMoves() const {
    return present({&lastMoves_[0], &lastMoves_[1], &lastMoves_[2], &lastMoves_[3]});
}

std::optional<BoardMarks::Mark> BoardMarks::check() const {
    if (check_.node.expired()) return std::nullopt;
    return check_.mark;
}

platform::Node* BoardMarks::nodeOf(const Mark& mark) const {
    // Cell and picture must both match, which tells apart two kinds of mark on one point. The lock
    // ends with the lambda, so the returned pointer lasts only as long as the board keeps the
    // sprite.
    auto match = [&mark](const Placed& p) { return p.mark == mark ? p.node.lock().get() : nullptr; };
    for (const auto& p : targets_)
        if (auto* node = match(p)) return node;
    for (const auto& p : lastMoves_)
        if (auto* node = match(p)) return node;
    for (const auto& p : hint_)
        if (auto* node = match(p)) return node;
    return match(check_);
}

void BoardMarks::showHint(int fromCell, int toCell) {
    clearHint();
    hint_[0] = place(fromCell, kHint, kMarkZ);
    hint_[1] = place(toCell, kHint, kMarkZ);
}

void BoardMarks::clearHint() {
    for (auto& placed : hint_)
        remove(placed);
}

std::vector<BoardMarks::Mark> BoardMarks::hint() const {
    return present({&hint_[0], &hint_[1]});
}
