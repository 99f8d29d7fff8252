/*
 * Shows a position as Chess children of a board node and animates changes to it. Pieces are found
 * by tag, the piece index, so the node itself is the record of what is shown. One geometry member
 * serves pieces, marks, cursor and taps, and turning the board replaces it before anything is
 * placed again. A count of running slides blocks a turn until they land.
 */
#include "Classes/Game/GUI/Board/BoardView.h"

#include "BaseCode/Common/Toast.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/MoveTo.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/Scene/Node.h"

void BoardView::attach(platform::Node* board, BoardGeometry geometry) {
    board_ = board;
    geometry_ = geometry;
    // Marks and cursor receive the address of the geometry member, so a later assignment to it
    // reaches both. A copied or moved view would leave them pointing into the old object.
    marks_.attach(board_, &geometry_);
    cursor_.attach(
        board_, [geometry = &geometry_](int cellId) { return geometry->pointOf(cellId); },
        geometry_.flipped());
}

void BoardView::layOut(const GameRule& rule) {
    if (!board_) return;
    // Repeated per tag because addPiece does not replace a piece: two children may carry the same
    // index.
    for (int index = 0; index < 32; ++index)
        while (board_->getChildByTag(index))
            board_->removeChildByTag(index);
    for (int cell = 0; cell < 90; ++cell) {
        const int index = rule.getCell(cell)->getIndex();
        if (index >= 0 && index <= 31) addPiece(index, cell);
    }
}

bool BoardView::turn(const GameRule& rule) {
    // A running slide already holds its end position, computed in the old orientation, and laying
    // out would remove the sliding piece.
    if (!board_ || sliding_ > 0) return false;
    geometry_ = BoardGeometry::ofScreen(!geometry_.flipped());
    layOut(rule);
    marks_.placeAgain();
    cursor_.turned(geometry_.flipped());
    return true;
}

void BoardView::addPiece(int index, int cellId) {
    if (!board_ || index < 0 || index > 31) return;
    auto chess = Chess::create();
    if (faceOf_)
        chess->setChess(index, faceOf_(index));
    else
        chess->setChess(index);
    chess->setTag(index);
    chess->setPosition(geometry_.pointOf(cellId));
    board_->addChild(chess, index);
}

Chess* BoardView::piece(int index) const {
    return board_ && index >= 0 && index <= 31 ? dynamic_cast<Chess*>(board_->getChildByTag(index)) : nullptr;
}

std::shared_ptr<Chess> BoardView::pieceRef(int index) const {
    Chess* chess = piece(index);
    // The dynamic_cast in piece has already established the type, so a static cast is enough for
    // the shared reference.
    return chess ? std::static_pointer_cast<Chess>(chess->sharedRef()) : nullptr;
}

bool BoardView::hits(const platform::Vec2& world) const {
    return board_ && board_->hitTest(world);
}

int BoardView::cellAt(const platform::Vec2& world) const {
    return board_ ? geometry_.cellAt(board_->convertToNodeSpace(world)) : -1;
}

platform::Vec2 BoardView::worldPointOf(int cellId) const {
    return board_ ? board_->convertToWorldSpace(geometry_.pointOf(cellId)) : platform::Vec2{};
}

void BoardView::say(const std::string& text, float seconds) const {
    if (!board_) {
        Toast::makeToast(text, seconds, 0);
        return;
    }
    // The first and the last point are opposite corners: the river's middle is halfway.
    const platform::Vec2 a = worldPointOf(0);
    const platform::Vec2 b = worldPointOf(89);
    Toast::makeToast(text, seconds, (a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

void BoardView::slide(int index, int from, int to, int captured, std::function<void()> landed) {
    auto chess = pieceRef(index);
    if (!chess) {
        // With no piece to animate, `landed` is called at once, so a caller waiting for it still
        // goes on.
        if (landed) landed();
        return;
    }
    chess->setLocalZOrder(BoardMarks::kMarkZ);
    // Checked on arrival before any member is used: once the board is gone, the landing ends there
    // and `landed` is not called.
    std::weak_ptr<platform::Node> board = board_->weakRef();
    std::weak_ptr<Chess> ref = chess;
    ++sliding_;
    auto arrived = [this, board, ref, captured, to, landed = std::move(landed)] {
        if (!board.lock()) return;
        --sliding_;
        // The captured piece leaves before the mover is put down. For -1, piece returns null and
        // nothing is removed.
        if (Chess* victim = piece(captured)) victim->removeFromParent();
        auto down = [ref, to, landed] {
            if (auto c = ref.lock()) c->setLocalZOrder(to);
            if (landed) landed();
        };
        // If the mover was removed meanwhile, the last step runs directly, so `landed` is still
        // called.
        if (auto c = ref.lock())
            c->down(down);
        else
            down();
    };
    chess->runAction(platform::Sequence::create(
        platform::MoveTo::create(BoardGeometry::slideSeconds(from, to), geometry_.pointOf(to)),
        platform::CallFunc::create(std::move(arrived))));
}

void BoardView::takeBack(const std::vector<MovePayload>& undone) {
    // Newest first matters when a captured piece had itself moved earlier in the list. If the
    // newest move captured piece 20, it is added back here, and the older entry that moved piece
    // 20 can then find it.
    for (const auto& move : undone) {
        if (move.captured >= 0) addPiece(move.captured, move.to);
        if (Chess* mover = piece(move.piece))
            mover->undoMove(geometry_.pointOf(move.from), BoardGeometry::slideSeconds(move.to, move.from));
    }
}
