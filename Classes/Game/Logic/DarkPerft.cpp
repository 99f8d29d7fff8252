/*
 * Counts leaves by trying each move with each outcome its face-down pieces allow, making and
 * unmaking on the caller's position, which is back as it was on return.
 */
#include "Classes/Game/Logic/DarkPerft.h"

namespace {

// The kinds one chance may give: each kind `side` still has face down, or just "none".
int choices(const DarkPosition& position, bool asked, int side, int8_t (&kinds)[DarkPosition::kKinds]) {
    if (!asked) {
        // A single -1 lets a move without this chance pass through the loops once.
        kinds[0] = -1;
        return 1;
    }
    int n = 0;
    for (int k = 0; k < DarkPosition::kKinds; ++k)
        if (position.poolCount(side, k) > 0) kinds[n++] = static_cast<int8_t>(k);
    return n;
}

} // namespace

uint64_t DarkPerft::count(DarkPosition& position, int depth) {
    if (depth <= 0) return 1;
    DarkPosition::MoveList list;
    position.legalMoves(list);
    const int side = position.sideToMove();
    uint64_t total = 0;
    for (int i = 0; i < list.size; ++i) {
        const DarkPosition::Move& m = list.moves[i];
        int8_t turned[DarkPosition::kKinds], uncovered[DarkPosition::kKinds];
        const int nt = choices(position, position.turns(m), side, turned);
        // A taken piece belongs to the other side, so its kinds come from that side's pool.
        const int nu = choices(position, position.uncovers(m), 1 - side, uncovered);
        if (depth == 1) {
            // The last ply needs no making: three possible kinds turned and two uncovered add 3 *
            // 2 = 6 leaves.
            total += static_cast<uint64_t>(nt * nu);
            continue;
        }
        for (int a = 0; a < nt; ++a)
            for (int b = 0; b < nu; ++b) {
                DarkPosition::Undo undo;
                position.make(m, DarkPosition::Outcome{turned[a], uncovered[b]}, undo);
                total += count(position, depth - 1);
                position.unmake(undo);
            }
    }
    return total;
}
