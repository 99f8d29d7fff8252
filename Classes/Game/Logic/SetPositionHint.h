#pragma once
// The hint of a set position: the next winning move of the side that sets the problem
// (red) from the position reached. While the moves played follow the position's shipped
// winning line, the line's next move; once they leave it, the mate prover from the
// position reached, within a node budget (bench/set_position_hint.cpp measures it: most
// hints take milliseconds, the slowest off-line hints of the last positions most of a
// second, so the game asks for one on the task pool, LogicGame::setPositionHint).
#include "Classes/Game/Logic/SolutionList.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class SetPositionHint {
public:
    enum class Source {
        None,   // no forced win found (the win was given away, or the budget ran out)
        Line,   // the shipped line's next move
        Prover, // proven from the position reached
    };
    struct Result {
        Source source = Source::None;
        SolutionList::Move move;
        int mateIn = 0; // red's moves to mate, this one included
    };
    static constexpr int kMaxMoves = SolutionList::kMaxLength;
    static constexpr uint64_t kNodeBudget = 2000000;

    // `fen`: the set position, red to move; `line`: its shipped line (empty when there is
    // none; a line whose next move is not legal here is not followed); `played`: the moves
    // since the set position, both sides. None when a played move is not legal or when
    // black is to move, and when `stop` (read from any thread; null: never) is set before
    // the proof is done.
    static Result find(const std::string& fen, const SolutionList::Line& line,
                       const std::vector<SolutionList::Move>& played, uint64_t nodeBudget = kNodeBudget,
                       const std::atomic<bool>* stop = nullptr);
};
