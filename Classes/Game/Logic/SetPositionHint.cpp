/*
 * Rebuilds the position by playing the moves on a FastBoard, then tries the stored line before the
 * costlier proof; a way out without a hint returns a default Result, whose source is None.
 */
#include "Classes/Game/Logic/SetPositionHint.h"

#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"

#include <algorithm>

SetPositionHint::Result SetPositionHint::find(const std::string& fen, const SolutionList::Line& line,
                                              const std::vector<SolutionList::Move>& played,
                                              uint64_t nodeBudget, const std::atomic<bool>* stop) {
    FastBoard board;
    if (!board.load(fen) || board.sideToMove() != 0) return {};
    for (const auto& m : played)
        if (!board.play(m.from, m.to)) return {};
    if (board.sideToMove() != 0) return {};

    // The size test ensures there is a next move and keeps std::equal within the line.
    const bool onLine =
        played.size() < line.moves.size() && std::equal(played.begin(), played.end(), line.moves.begin());
    if (onLine) {
        const SolutionList::Move next = line.moves[played.size()];
        // Tried on a copy, so that the prover still gets the position reached if the move is
        // refused.
        FastBoard after = board;
        // Two plies use up one red move: with length 3 and 2 plies played, mateIn is 2.
        if (after.play(next.from, next.to))
            return {Source::Line, next, line.length - static_cast<int>(played.size() / 2)};
    }

    MateProver prover;
    prover.setNodeLimit(nodeBudget);
    prover.setStopFlag(stop);
    const int n = prover.solve(board, kMaxMoves);
    if (n < 0 || prover.aborted()) return {};
    const auto best = prover.winningMove(board, n);
    if (!best || prover.aborted()) return {};
    return {Source::Prover, {best->from, best->to}, n};
}
