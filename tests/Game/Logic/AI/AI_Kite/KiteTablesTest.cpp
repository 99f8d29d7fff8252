/*
 * Pins the engine's evaluation tables to fixed numbers and checks the rules that tie them
 * together. The per-piece weights in mval add up to a material index, and each 16-bit half of that
 * index selects an entry of materialTable. Piece-square values are checked at chosen points and
 * then for symmetry between the sides. The last test covers the hash keys, including the zero
 * keys.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kite;

namespace {

struct MaterialCase {
    int index;
    int value;
    const char* what;
};

TEST(KiteMaterialTable, KnownEntries) {
    InitEngine();
    // An index counts pieces in a mixed base: up to two each of weight 1, 3, 9, 27 and 81, and up
    // to five of weight 243, so different counts never share an index. The largest is 2 + 6 + 18 +
    // 54 + 162 + 1215 = 1457.
    const MaterialCase cases[] = {
        {0, 0, "nothing"},
        {1457, 45, "full armies"},
        {81, 10, "a single rook"},
        {27, -22, "a single cannon"},
        {243, 5, "a single pawn"},
        {9, 0, "a single horse"},
        {3, 23, "an opposing advisor alone"},
    };
    for (const MaterialCase& c : cases)
        EXPECT_EQ(materialTable[c.index], c.value) << c.what;
}

TEST(KiteMaterialTable, RangesFromMinus30To92) {
    InitEngine();
    const auto [lo, hi] = std::minmax_element(std::begin(materialTable), std::end(materialTable));
    EXPECT_EQ(*lo, -30);
    EXPECT_EQ(*hi, 92);
}

struct PstCase {
    int piece;
    int x;
    int y;
    int value;
    const char* what;
};

// Expected values read off the Crane tables (rows counted from black's back rank).
TEST(KitePieceSquare, MapsTheCraneRows) {
    // For red the Crane row is 9 - y, for black it is y itself: red on (4, 8) and black on (4, 1)
    // both read row 1.
    const PstCase cases[] = {
        {17, 0, 0, 194, "red rook on its corner: Crane row 9"},
        {17, 4, 8, 233, "red rook on (4, 8): Crane row 1"},
        {33, 4, 1, 233, "black rook on (4, 1): Crane row 1"},
        {21, 4, 1, 78, "red horse on (4, 1): Crane row 8"},
        {37, 4, 8, 78, "black horse on (4, 8)"},
        {27, 4, 8, 44, "red pawn on (4, 8): Crane row 1"},
        {43, 4, 1, 44, "black pawn on (4, 1)"},
        {27, 1, 3, 0, "red pawn on (1, 3): Crane row 6 file 1"},
        {27, 0, 3, 7, "red pawn on (0, 3)"},
        {27, 4, 0, 0, "red pawn behind its start: Crane row 9"},
        {16, 4, 0, 15, "red king at home"},
        {32, 4, 9, 15, "black king at home"},
        {23, 4, 1, 23, "red advisor on the palace centre"},
        {25, 4, 2, 23, "red elephant on (4, 2)"},
        {41, 4, 7, 23, "black elephant on (4, 7)"},
        {19, 4, 1, 98, "red cannon on (4, 1): Crane row 8"},
        {35, 4, 7, 101, "black cannon on (4, 7): Crane row 7"},
        {0, 4, 4, 0, "an empty point"},
    };
    for (const PstCase& c : cases)
        EXPECT_EQ(pst(c.piece, square(c.x, c.y)), c.value) << c.what;
}

TEST(KitePieceSquare, BlackIsRedTurnedHalfRound) {
    // Adding 16 to a red piece number gives the black one. The files turn as well as the rows, so
    // the red rook 17 on (0, 0) must match the black rook 33 on (8, 9).
    for (int p = kRed; p < kBlack; ++p)
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kFiles; ++x)
                ASSERT_EQ(pst(p, square(x, y)), pst(p + 16, square(8 - x, 9 - y)))
                    << p << " " << x << " " << y;
}

struct WeightCase {
    int piece;
    int weight;
};

TEST(KiteMaterialWeights, PerPiece) {
    // The low 16 bits take red's rooks, cannons, horses and pawns together with black's advisors
    // and elephants; the high 16 bits take the reverse. Kings weigh nothing.
    const WeightCase cases[] = {
        {16, 0},        {17, 81},      {19, 27},  {21, 9}, {23, 3 << 16},
        {25, 1 << 16},  {27, 243},     {31, 243}, {32, 0}, {33, 81 << 16},
        {35, 27 << 16}, {37, 9 << 16}, {39, 3},   {41, 1}, {43, 243 << 16},
    };
    for (const WeightCase& c : cases)
        EXPECT_EQ(mval[static_cast<size_t>(c.piece)], c.weight) << c.piece;
}

TEST(KiteMaterialWeights, StartPositionSumsToTheFullIndex) {
    InitGame();
    // 0x05B1 is 1457, once in each half. It stays far below 65536, so the low half cannot carry
    // into the high one.
    EXPECT_EQ(kitetest::freshMaterialIndex(), 0x05B105B1);
    EXPECT_EQ(materialIndex, 0x05B105B1);
}

TEST(KiteKeys, EmptyPointsAndStrayPiecesHaveKeyZero) {
    InitEngine();
    EXPECT_EQ(key(0, square(4, 4)), 0u);
    // A red king standing outside its palace (after an unchecked move) reads a zero key.
    EXPECT_EQ(key(16, square(8, 9)), 0u);
    // Keys of pieces on their own areas are drawn.
    EXPECT_NE(key(16, square(4, 0)), 0u);
    // The same kind on the same point must hash differently for the two sides, or positions
    // differing only in that piece's colour would share a key.
    EXPECT_NE(key(17, square(0, 0)), key(33, square(0, 0)));
}

} // namespace
