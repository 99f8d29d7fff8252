#pragma once
// Kite's static evaluation and its full in-check test.

namespace kite {

// The material balance and the king-file terms for side 16 or 32; leaves the terms in
// p1 (red king file), p2 (black king file), p3 (own material), p4 (opposing material).
int Evaluate(int side);

// 1 when the king of `side` standing on square `king` is attacked, else 0 (also 0 for a
// king that is not on the board).
int StupidInCheck(int side, int king);

} // namespace kite
