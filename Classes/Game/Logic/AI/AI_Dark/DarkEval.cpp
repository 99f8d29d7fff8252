#include "Classes/Game/Logic/AI/AI_Dark/DarkEval.h"

#include "Classes/Game/Logic/AI/PieceSquareTables.h"

#include <algorithm>

namespace {

constexpr int kKindValue[DarkPosition::kKinds] = {0, 40, 40, 95, 210, 100, 20};
// A soldier on the points the normal game never lets it reach still counts for a little.
constexpr int kLeastSoldier = 7;

int pointValue(int side, int kind, int cell) {
    if (kind == 1 || kind == 2) return kKindValue[kind];
    const int row = cell / 9, col = cell % 9;
    // The table is laid out from black's back rank, for a red piece.
    const int value = side == 0 ? Crane::kPieceSquareValues[kind][9 - row][col]
                                : Crane::kPieceSquareValues[kind][row][8 - col];
    return kind == 6 ? std::max(value, kLeastSoldier) : value;
}

} // namespace

namespace DarkEval {

int kindValue(int kind) {
    return kind >= 0 && kind < DarkPosition::kKinds ? kKindValue[kind] : 0;
}

int hiddenValue(const DarkPosition& position, int side) {
    const int count = position.hiddenCount(side);
    if (count == 0) return 0;
    int total = 0;
    for (int kind = 1; kind < DarkPosition::kKinds; ++kind)
        total += position.poolCount(side, kind) * kKindValue[kind];
    return total / count;
}

int evaluate(const DarkPosition& position) {
    const int hidden[2] = {hiddenValue(position, 0), hiddenValue(position, 1)};
    int score[2] = {0, 0};
    for (int cell = 0; cell < 90; ++cell) {
        const int p = position.at(cell);
        if (!p) continue;
        const int side = DarkPosition::sideOf(p), kind = DarkPosition::kindOf(p);
        score[side] += kind == DarkPosition::kHidden ? hidden[side] : pointValue(side, kind, cell);
    }
    const int mover = position.sideToMove();
    return score[mover] - score[1 - mover];
}

} // namespace DarkEval
