#pragma once
// The move tables of the rules, shared by GameRule and FastBoard so that both generate
// the same moves in the same order: a padded board of 14 rows x 13 columns (two
// off-board rows and columns on every side, so that one step of any piece stays inside
// the table), the direction offsets of each kind in generation order, the horse's leg,
// the elephant's eye, the points each kind may stand on, and the palaces.

namespace MoveTables {

inline constexpr int kPadWidth = 13;
inline constexpr int kPadSize = 14 * kPadWidth;

struct PadTables {
    int toCell[kPadSize];
    int toPad[90];
    constexpr PadTables() : toCell(), toPad() {
        for (int i = 0; i < kPadSize; ++i)
            toCell[i] = -1;
        for (int cell = 0; cell < 90; ++cell) {
            const int pad = (cell / 9 + 2) * kPadWidth + cell % 9 + 2;
            toCell[pad] = cell;
            toPad[cell] = pad;
        }
    }
};
inline constexpr PadTables kPad;

enum Kind { King = 0, Advisor = 1, Elephant = 2, Horse = 3, Rook = 4, Cannon = 5, Pawn = 6 };

struct KindMoves {
    int count;
    int offsets[8];
    int steps;
    int maskBit;
};

// Direction offsets in padded entries, in generation order.
inline constexpr KindMoves kMoves[7] = {
    {4, {-13, -1, 1, 13}, 1, 2},                     // king
    {4, {-14, -12, 12, 14}, 1, 2},                   // advisor
    {4, {-28, -24, 24, 28}, 1, 4},                   // elephant
    {8, {-11, -15, -25, -27, 11, 15, 25, 27}, 1, 1}, // horse
    {4, {-1, 1, -13, 13}, 9, 1},                     // rook
    {4, {-1, 1, -13, 13}, 9, 1},                     // cannon
    {3, {-1, 1, 13}, 1, 8},                          // pawn (negated for black)
};

// The point a horse steps over, and an elephant's eye, in cell ids from the mover.
inline constexpr int kHorseLeg[8] = {1, -1, -9, -9, -1, 1, 9, 9};
inline constexpr int kElephantEye[4] = {-10, -8, 8, 10};

// From a tested point: where an attacking horse stands (padded offsets) and its leg.
inline constexpr int kHorseAttack[8] = {-11, -15, -25, -27, 11, 15, 25, 27};
inline constexpr int kHorseAttackLeg[8] = {-8, -10, -8, -10, 8, 10, 8, 10};

inline constexpr int kLines[4] = {-1, 1, -13, 13};

// Which kinds may stand on a point, from red's point of view (black uses 89 - id):
// 1 horse, rook, cannon; 2 king, advisor; 4 elephant; 8 pawn.
inline constexpr unsigned char kMask[90] = {
    1, 1, 5,  3, 3, 3, 5,  1, 1, //
    1, 1, 1,  3, 3, 3, 1,  1, 1, //
    5, 1, 1,  3, 7, 3, 1,  1, 5, //
    1, 1, 1,  1, 1, 1, 1,  1, 1, //
    9, 1, 13, 1, 9, 1, 13, 1, 9, //
    9, 9, 9,  9, 9, 9, 9,  9, 9, //
    9, 9, 9,  9, 9, 9, 9,  9, 9, //
    9, 9, 9,  9, 9, 9, 9,  9, 9, //
    9, 9, 9,  9, 9, 9, 9,  9, 9, //
    9, 9, 9,  9, 9, 9, 9,  9, 9, //
};

// The palace points in the order a king is looked for.
inline constexpr int kPalace[2][9] = {{3, 4, 5, 12, 13, 14, 21, 22, 23},
                                      {66, 67, 68, 75, 76, 77, 84, 85, 86}};

} // namespace MoveTables
