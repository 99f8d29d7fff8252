/*
 * Shows on the board what the game logic has decided and tells the logic when a step has been
 * shown. A selection lifts a piece and marks its targets; a move goes through slideSelected to
 * landed, which reports moveShown, after the check effect if there is one. Steps are chained
 * through animation callbacks, so selected_, the piece shown as picked up, can lag behind the
 * logic's selectedFrom().
 */
#include "Classes/Game/GUI/RoomPlay.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Sound/GameSound.h"
#include "Classes/Game/GUI/Chess.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Scene/Node.h"

RoomPlay::RoomPlay(BoardView& board, CheckEffect checkEffect)
    : board_(board), checkEffect_(std::move(checkEffect)) {}

// Callbacks that use `this` hold this weak reference and test it first, since an animation may end
// after the board's node is gone. Without a node it is empty and those callbacks do nothing.
std::weak_ptr<platform::Node> RoomPlay::guard() const {
    return board_.node() ? board_.node()->weakRef() : std::weak_ptr<platform::Node>();
}

// Handles three cases: nothing raised yet, the same piece chosen again, and a change of piece. An
// invalid cell gives no next piece, so the last case also serves to put a piece down with none
// following.
void RoomPlay::showSelection() {
    const int cell = g_logic->selectedFrom();
    auto next = LogicGame::validCellId(cell) ? board_.pieceRef(g_logic->getCell(cell)->getIndex()) : nullptr;
    auto current = selected_.lock();
    const auto self = guard();
    if (!current) {
        selected_ = next;
        if (next) next->up({});
        showTargets();
        return;
    }
    if (current == next) {
        // The same piece again: it drops and rises, its targets stay.
        std::weak_ptr<Chess> ref = current;
        current->down([ref, self] {
            auto chess = ref.lock();
            if (chess && self.lock()) chess->up({});
        });
        return;
    }
    // Another piece: the one shown goes down, then the new one rises with its targets;
    // a move made with it meanwhile shows itself instead.
    std::weak_ptr<Chess> nextRef = next;
    current->down([this, self, nextRef] {
        // Tested here and again once the new piece is up, because a move may begin during either
        // animation and its marks must not be disturbed.
        if (!self.lock() || g_logic->isBusy()) return;
        board_.marks().clearTargets();
        selected_ = nextRef;
        auto shown = [this, self] {
            if (self.lock() && !g_logic->isBusy()) showTargets();
        };
        if (auto chess = nextRef.lock())
            chess->up(shown);
        else
            shown();
    });
}

void RoomPlay::showTargets() {
    const int from = g_logic->selectedFrom();
    std::vector<BoardMarks::Target> targets;
    for (const auto& move : g_logic->legalMoves()) {
        if (!move->validMove() || move->from()->getCellId() != from) continue;
        // The flag beside the cell is true when the target holds a piece, that is, for a capture.
        targets.push_back({move->to()->getCellId(), !move->to()->isEmpty()});
    }
    board_.marks().showTargets(targets);
}

void RoomPlay::clearTargets() {
    board_.marks().clearTargets();
}

void RoomPlay::putDownSelected() {
    if (auto chess = selected_.lock()) {
        const auto self = guard();
        chess->down([this, self] {
            // The targets stay visible until the piece is down.
            if (self.lock()) board_.marks().clearTargets();
        });
    }
}

// Reason 0 shakes the piece without a message, and a reason other than the two named ones gets the
// "cannot reach" text. With no piece raised there is nothing to shake, so the logic's selection is
// dropped instead.
void RoomPlay::showWrongMove(int reason) {
    if (reason != 0) {
        const char* key = reason == LogicGame::REFUSED_LEAVES_CHECK    ? "MOVE_LEAVES_CHECK"
                          : reason == LogicGame::REFUSED_GENERALS_FACE ? "MOVE_GENERALS_FACE"
                                                                       : "MOVE_CANNOT_REACH";
        board_.say(LocalizedStrings::getLocalization(key), 1.5f);
    }
    if (auto chess = selected_.lock()) {
        std::weak_ptr<Chess> ref = chess;
        chess->shake([ref] {
            if (auto c = ref.lock()) c->down({});
        });
    } else {
        g_logic->clearSelection();
    }
    board_.marks().clearTargets();
}

void RoomPlay::showHumanMove(const MovePayload& move) {
    // Taken from the move and not from the selection shown, which may still be the previous piece
    // while that one is going down.
    selected_ = board_.pieceRef(move.piece);
    slideSelected(move);
}

void RoomPlay::showComputerMove(const MovePayload& move) {
    selected_.reset();
    auto chess = board_.pieceRef(move.piece);
    if (!chess) return;
    selected_ = chess;
    const auto self = guard();
    // The computer's piece has not been picked up by a selection, so it rises first and slides
    // when that is done.
    chess->up([this, self, move] {
        if (self.lock()) slideSelected(move);
    });
}

void RoomPlay::slideSelected(const MovePayload& move) {
    const auto self = guard();
    if (selected_.expired()) {
        // With no piece left to slide, the move is reported at once so that the game goes on.
        g_logic->moveShown();
    } else {
        board_.slide(move.piece, move.from, move.to, move.captured, [this, self, move] {
            if (self.lock()) landed(move);
        });
    }
    g_gameSound->playChessSound(Utility::getChessId(move.piece), Utility::getChessId(move.captured));
    board_.marks().clearCheck();
    board_.marks().clearTargets();
    // Removes the mark of the moving side's previous move; landed sets the new one when the slide
    // ends.
    board_.marks().clearLastMove(g_logic->playerTurn());
}

// Relies on playerTurn() still being the side that moved, so the move is marked and the selection
// cleared before moveShown is reported.
void RoomPlay::landed(const MovePayload& move) {
    board_.marks().showLastMove(g_logic->playerTurn(), move.from, move.to);
    g_logic->clearSelection();
    auto history = g_logic->getGameRule()->getHistory();
    // This flag leads to the check effect and a mark on the other side's king, not to an ending:
    // after a move of side 0 the king of side 1 is marked. moveShown then waits for the effect to
    // end.
    if (!history->isEmpty() && history->back()->isCheckMate()) {
        checkEffect_([] { g_logic->moveShown(); });
        board_.marks().showCheck(g_logic->getGameRule()->getPosKing(1 - g_logic->playerTurn()));
    } else {
        g_logic->moveShown();
    }
}

void RoomPlay::showTakeBack(const TakeBackPayload& takeBack) {
    if (auto chess = selected_.lock()) {
        const auto self = guard();
        chess->down([this, self] {
            if (self.lock()) board_.marks().clearTargets();
        });
    } else {
        board_.marks().clearTargets();
    }
    board_.takeBack(takeBack.undone);
    g_gameSound->playEffectSound(GameSound::kChessMove);
    board_.marks().clearLastMoves();
    for (const auto& move : takeBack.last) {
        const int side = Utility::getPlayerId(move.piece);
        // The first entry found for a side wins, so the order of `last` matters: with sides 1, 0,
        // 1 the third entry is skipped.
        if (!board_.marks().hasLastMove(side)) board_.marks().showLastMove(side, move.from, move.to);
    }
    // Reported straight away, without waiting for a raised piece to come down.
    g_logic->takeBackShown();
}
