#include "Classes/Game/Logic/AI/AI_Kite/KiteEval.h"

#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"

namespace kite {

namespace {

constexpr int kUp = kRowStride;
constexpr int kDown = -kRowStride;

// The next square along `step` after `s` that holds a piece or a guard.
int nextOccupied(int s, int step) {
    s += step;
    while (at(s) == 0)
        s += step;
    return s;
}

bool kingLike(int piece) {
    return indexOf(piece) < kFirstAdvisor;
}

// The red king's file term (red king on its home point). Returns true when the kings
// face each other with one piece between, and `d` is then the whole king-file term.
bool redKingFile(int& b, int& d) {
    b = (at(square(4, 1)) == kRed + kFirstAdvisor || at(square(4, 1)) == kRed + kFirstAdvisor + 1) ? 10 : 0;
    const int s1 = nextOccupied(square(4, 0), kUp);
    const int q1 = at(s1);
    if (q1 == kGuard) return false;
    if (isCannon(q1) && (q1 & kBlack)) {
        b -= 30;
        return false;
    }
    int w = (kingLike(q1) ? 20 : 0) + (s1 == square(4, 1) ? 10 : 0);
    const int s2 = nextOccupied(s1, kUp);
    const int q2 = at(s2);
    if (q2 == kGuard) return false;
    if (q2 == kBlack + kKingIndex) {
        if (q1 & kRed)
            d = b - w;
        else
            d = b + (kingLike(q1) ? 20 : 0) + (s2 == square(4, 8) ? 10 : 0);
        return true;
    }
    if (isRook(q2) && (q2 & kBlack)) {
        b -= w;
        w = 20;
    } else if (kingLike(q2)) {
        w += 20;
    }
    if (rowOf(s2) != kRows - 1) {
        const int q3 = at(nextOccupied(s2, kUp));
        if (isCannon(q3) && (q3 & kBlack)) b -= w;
    }
    return false;
}

// The black king's file term (black king on its home point), added to `d`.
void blackKingFile(int& d) {
    if (at(square(4, 8)) == kBlack + kFirstAdvisor || at(square(4, 8)) == kBlack + kFirstAdvisor + 1) d -= 10;
    const int s1 = nextOccupied(square(4, 9), kDown);
    const int q1 = at(s1);
    if (q1 == kGuard) return;
    if (isCannon(q1) && (q1 & kRed)) {
        d += 30;
        return;
    }
    int w = (kingLike(q1) ? 20 : 0) + (s1 == square(4, 8) ? 10 : 0);
    const int s2 = nextOccupied(s1, kDown);
    const int q2 = at(s2);
    if (q2 == kGuard) return;
    if (isRook(q2) && (q2 & kRed)) {
        d += w;
        w = 20;
    } else if (kingLike(q2)) {
        w += 20;
    }
    if (rowOf(s2) != 0) {
        const int q3 = at(nextOccupied(s2, kDown));
        if (isCannon(q3) && (q3 & kRed)) d += w;
    }
}

} // namespace

int Evaluate(int side) {
    int d = 0;
    bool facing = false;
    p1 = 0;
    p2 = 0;
    if (at(square(4, 0)) == kRed + kKingIndex) {
        int b = 0;
        facing = redKingFile(b, d);
        if (!facing) d = b;
        p1 = d;
    }
    if (!facing && at(square(4, 9)) == kBlack + kKingIndex) {
        blackKingFile(d);
        p2 = d - p1;
    }
    const int low = materialIndex & 0xFFFF;
    const int high = (materialIndex >> 16) & 0xFFFF;
    const int own = materialTable[side == kRed ? low : high];
    const int opp = materialTable[side == kRed ? high : low];
    p3 = own;
    p4 = opp;
    return own - opp + (side == kRed ? d : -d);
}

int StupidInCheck(int side, int king) {
    if (king < 0 || king >= kSquareCount) return 0;
    static constexpr int kLines[4] = {1, -1, kUp, kDown};
    for (int step : kLines) {
        const int s = nextOccupied(king, step);
        const int piece = at(s);
        if (piece == kGuard) continue;
        if (isEnemy(piece, side)) {
            if (indexOf(piece) == kKingIndex || isRook(piece)) return 1;
            if (s == king + step && kindOf(piece) == Kind::Pawn) {
                // A pawn attacks sideways and forward: a black pawn from above a red king,
                // a red pawn from below a black king.
                if (step == 1 || step == -1) return 1;
                if (side == kRed && step == kUp) return 1;
                if (side == kBlack && step == kDown) return 1;
            }
        }
        const int beyond = at(nextOccupied(s, step));
        if (isEnemy(beyond, side) && isCannon(beyond)) return 1;
    }
    // Horses: each empty diagonal neighbour is the leg of two horse points.
    static constexpr int kDiagonals[4][3] = {{21, 22, 41}, {19, 18, 39}, {-19, -18, -39}, {-21, -22, -41}};
    for (const auto& diag : kDiagonals) {
        if (at(king + diag[0]) != 0) continue;
        for (int j = 1; j < 3; ++j) {
            const int piece = at(king + diag[j]);
            if (isEnemy(piece, side) && isHorse(piece)) return 1;
        }
    }
    return 0;
}

} // namespace kite
