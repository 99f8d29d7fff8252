// The dark-chess position: its text form read and written, how each piece moves face up
// and face down, check and the flying general, and making and taking back moves with
// what chance decided.
#include "Classes/Game/Logic/DarkPosition.h"
#include "BaseCode/Utils/Log.h"
#include "tests/Game/Logic/DarkTaken.h"
#include "tests/Game/Logic/FenBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// EXPECT_TRUE is used because gtest's ASSERT macros return without a value, which a function
// returning a position cannot do. A refused text fails the test here but still hands back p at the
// start position, so mismatches reported after it have the same cause.
DarkPosition read(const std::string& fen) {
    DarkPosition p;
    std::string error;
    EXPECT_TRUE(p.readFEN(fen, error)) << fen << ": " << error;
    return p;
}

// legalMoves takes no side and goes by the side to move, so a case about a black piece needs 'b'
// in its text. The set drops order and repeats, and it is empty both for a piece that cannot move
// and for a point with nothing to move.
std::set<int> targets(DarkPosition& p, int from) {
    DarkPosition::MoveList list;
    p.legalMoves(list);
    std::set<int> out;
    for (int i = 0; i < list.size; ++i)
        if (list.moves[i].from == from) out.insert(list.moves[i].to);
    return out;
}

class DarkPositionTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
};

// Cells are numbered rank * 9 + file from red's back rank: 19 is b2 (2 * 9 + 1) and 85 is e9 (9 *
// 9 + 4).
struct MoveCase {
    const char* what;
    std::string fen;
    int from;
    std::set<int> to;
};

} // namespace

TEST_F(DarkPositionTest, TheStartHasTheGeneralsFaceUpAndEveryOtherPieceFaceDown) {
    DarkPosition p;
    EXPECT_EQ(p.writeFEN(), "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0");
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(p.hiddenCount(side), 15);
        // Kind 0 is skipped because the generals are never face down; the other six kinds, five
        // pairs and five soldiers, make up the 15 hidden pieces.
        for (int kind = 1; kind < DarkPosition::kKinds; ++kind)
            EXPECT_EQ(p.poolCount(side, kind), DarkPosition::fullCount(kind));
    }
}

// The generals stand on d0 and f9 unless a case needs them elsewhere, so that they do
// not face each other.
TEST_F(DarkPositionTest, EachPieceMovesAsTheRulesSay) {
    // `kept` must name the pieces on the board other than the generals, since the reader refuses a
    // text whose pieces do not add up. With a lone 'A', 29 pieces are taken, one stands and the
    // two generals complete the 32, so nothing is left face down.
    const auto alone = [](std::initializer_list<std::pair<int, char>> pieces, const std::string& kept,
                          char side = 'r') { return fenOf(pieces, side) + " " + allTakenBut(kept) + " 0"; };
    // From b2 the face-down piece slides to b1, a2, c2-g2 and b3-b6, then jumps the piece on b7 to
    // take b9, which is 82. The elephant on e5 loses only c7 (65), because the soldier on d6 (57)
    // fills that eye. In the last case d0 (3) is missing because the black general looks down the
    // open d file.
    const MoveCase cases[] = {
        {"a face-down piece on a cannon's point moves as a cannon",
         DarkPosition().writeFEN(),
         19,
         {10, 18, 20, 21, 22, 23, 24, 28, 37, 46, 55, 82}},
        {"a face-down piece on an advisor's point keeps to the palace", DarkPosition().writeFEN(), 3, {13}},
        {"a face-down piece on an elephant's point moves as an elephant",
         DarkPosition().writeFEN(),
         2,
         {18, 22}},
        {"a face-up advisor steps diagonally anywhere",
         alone({{3, 'K'}, {86, 'k'}, {49, 'A'}}, "A"),
         49,
         {39, 41, 57, 59}},
        {"a face-up elephant crosses the river, and its eye still blocks",
         alone({{3, 'K'}, {86, 'k'}, {49, 'E'}, {57, 'p'}}, "Ep"),
         49,
         {29, 33, 69}},
        {"a soldier on its own back rank steps forward", alone({{3, 'K'}, {86, 'k'}, {0, 'P'}}, "P"), 0, {9}},
        {"a soldier before the river only steps forward",
         alone({{3, 'K'}, {86, 'k'}, {38, 'P'}}, "P"),
         38,
         {47}},
        {"a soldier over the river also steps sideways",
         alone({{3, 'K'}, {86, 'k'}, {47, 'P'}}, "P"),
         47,
         {46, 48, 56}},
        {"a black soldier over the river steps down and sideways",
         alone({{3, 'K'}, {86, 'k'}, {38, 'p'}}, "p", 'b'),
         38,
         {29, 37, 39}},
        {"a soldier on the last rank only steps sideways",
         alone({{3, 'K'}, {86, 'k'}, {82, 'P'}}, "P"),
         82,
         {81, 83}},
        {"an advisor between the generals may not step off their file",
         alone({{4, 'K'}, {85, 'k'}, {49, 'A'}}, "A"),
         49,
         {}},
        {"the general may not face the other on an open file", alone({{4, 'K'}, {84, 'k'}}, ""), 4, {5, 13}},
    };
    for (const MoveCase& c : cases) {
        DarkPosition p = read(c.fen);
        EXPECT_EQ(targets(p, c.from), c.to) << c.what;
    }
}

TEST_F(DarkPositionTest, CheckComesFromFaceUpAdvisorsAndElephantsAnywhereAndOverFaceDownScreens) {
    struct CheckCase {
        const char* what;
        std::string fen;
        bool blackInCheck;
    };
    // Black is to move because a text in which the side not to move stands in check is refused.
    const auto alone = [](std::initializer_list<std::pair<int, char>> pieces, const std::string& kept) {
        return fenOf(pieces, 'b') + " " + allTakenBut(kept) + " 0";
    };
    // The advisor on e8 reaches d9 diagonally, and the elephant on c7 reaches e9 unless its eye d8
    // (75) is filled. The 'x' on e6 is a soldier's start point, and keeping "Cp" leaves one black
    // soldier as the only piece it can be; the cannon on e4 jumps it all the same. In the last
    // case the red soldier on e9 is already past the general on e8.
    const CheckCase cases[] = {
        {"an advisor beside the general", alone({{5, 'K'}, {84, 'k'}, {76, 'A'}}, "A"), true},
        {"an elephant two points off", alone({{3, 'K'}, {85, 'k'}, {65, 'E'}}, "E"), true},
        {"an elephant whose eye is blocked", alone({{3, 'K'}, {85, 'k'}, {65, 'E'}, {75, 'a'}}, "Ea"), false},
        {"a cannon over a face-down soldier", alone({{3, 'K'}, {85, 'k'}, {40, 'C'}, {58, 'x'}}, "Cp"), true},
        {"a soldier behind the general, moving away from it", alone({{3, 'K'}, {76, 'k'}, {85, 'P'}}, "P"),
         false},
    };
    for (const CheckCase& c : cases) {
        DarkPosition p = read(c.fen);
        EXPECT_EQ(p.inCheck(1), c.blackInCheck) << c.what;
    }
}

TEST_F(DarkPositionTest, TheTextFormRefusesWhatNoGameCanReach) {
    const std::string fine = DarkPosition().writeFEN();
    struct Refused {
        const char* what;
        std::string fen;
    };
    // The cases built from `fine` cut its tail: dropping four characters removes " - 0", so a
    // taken 'K' can be put in, and dropping one swaps the ply count for a letter. Two generals
    // with "-" leave 30 pieces unaccounted for, while three rooks exceed the set even with no rook
    // listed as taken. The overlong text adds nothing but spaces, so its length alone must be
    // enough to refuse it.
    const Refused cases[] = {
        {"a face-down general", "xxxxxxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0"},
        {"a face-down piece off the start points",
         "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/4X4/X1X3X1X/1X5X1/9/XXXXKXXXX r"},
        {"a rank of eight points", "xxxxkxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r"},
        {"an unknown letter", "xxxxkxxxn/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r"},
        {"a side letter", "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX q"},
        {"a taken general", fine.substr(0, fine.size() - 4) + " K 0"},
        {"pieces that do not add up", fenOf({{3, 'K'}, {85, 'k'}}) + " - 0"},
        {"three rooks",
         fenOf({{3, 'K'}, {85, 'k'}, {45, 'R'}, {46, 'R'}, {47, 'R'}}) + " " + allTakenBut("RR") + " 0"},
        {"the side not to move in check",
         fenOf({{5, 'K'}, {84, 'k'}, {76, 'A'}}) + " " + allTakenBut("A") + " 0"},
        {"a general outside its palace", fenOf({{3, 'K'}, {80, 'k'}}) + " " + allTakenBut("") + " 0"},
        {"quiet plies that are no number", fine.substr(0, fine.size() - 1) + "x"},
        {"a fifth field", fine + " 1"},
        {"an overlong text", fine + std::string(300, ' ')},
    };
    for (const Refused& c : cases) {
        // A new position for each case starts out equal to `fine`, which is what lets the last
        // check notice a half-read text.
        DarkPosition p;
        std::string error;
        EXPECT_FALSE(p.readFEN(c.fen, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(p.writeFEN(), fine) << c.what << ": a refused text changed the position";
    }
}

TEST_F(DarkPositionTest, MakeAndUnmakeKeepTheFaceDownKindsInStep) {
    DarkPosition p;
    const std::string start = p.writeFEN();
    // The cannon's point takes the face-down piece on the horse's point: both turned.
    const DarkPosition::Move m{19, 82};
    ASSERT_TRUE(p.turns(m));
    ASSERT_TRUE(p.uncovers(m));
    // The move uncovers a piece too, so an outcome that leaves the second kind at -1 is
    // incomplete. Kind 4 is a rook and 6 a soldier, as the R on b9 and the taken p below show.
    EXPECT_FALSE(p.outcomeFits(m, DarkPosition::Outcome{4, -1}));
    ASSERT_TRUE(p.outcomeFits(m, DarkPosition::Outcome{4, 6}));
    DarkPosition::Undo undo;
    p.make(m, DarkPosition::Outcome{4, 6}, undo);
    EXPECT_EQ(p.writeFEN(), "xRxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/7X1/9/XXXXKXXXX b p 0");
    EXPECT_EQ(p.poolCount(0, 4), 1);
    EXPECT_EQ(p.poolCount(1, 6), 4);
    EXPECT_EQ(p.hiddenCount(0), 14);
    EXPECT_EQ(p.hiddenCount(1), 14);
    // The text form carries it all: read back, the kinds still face down are the same.
    DarkPosition again = read(p.writeFEN());
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < DarkPosition::kKinds; ++kind)
            EXPECT_EQ(again.poolCount(side, kind), p.poolCount(side, kind));
    // One undo record has to bring back both turned pieces, the taken one included, and return
    // both kinds to their pools.
    p.unmake(undo);
    EXPECT_EQ(p.writeFEN(), start);
    EXPECT_EQ(p.poolCount(0, 4), 2);
}

TEST_F(DarkPositionTest, QuietPliesCountMovesThatNeitherTakeNorTurn) {
    DarkPosition p = read(fenOf({{3, 'K'}, {85, 'k'}, {45, 'R'}}) + " " + allTakenBut("R") + " 48");
    EXPECT_FALSE(p.canDraw());
    DarkPosition::Undo undo;
    // An empty outcome means that nothing was turned. The count starts at 48, so this ply makes 49
    // and the next reaches the 50 that allows a draw.
    p.make(DarkPosition::Move{45, 46}, {}, undo);
    EXPECT_EQ(p.quietPlies(), 49);
    p.make(DarkPosition::Move{85, 86}, {}, undo);
    EXPECT_TRUE(p.canDraw());
    // The rook goes from b5 to b9, on the same open rank as the general on f9. Nothing is taken or
    // turned, so the check alone clears the count.
    p.make(DarkPosition::Move{46, 82}, {}, undo);
    EXPECT_EQ(p.quietPlies(), 0) << "a check is no quiet ply";
    DarkPosition bare =
        read(fenOf({{3, 'K'}, {85, 'k'}, {49, 'A'}, {65, 'e'}}) + " " + allTakenBut("Ae") + " 0");
    EXPECT_TRUE(bare.canDraw()) << "generals, advisors and elephants only";
    EXPECT_FALSE(DarkPosition().canDraw()) << "face-down pieces may be anything";
}

TEST_F(DarkPositionTest, MoveTextsCarryWhatTheMoveTurnedOver) {
    const DarkPosition::Move m{19, 82};
    // The turned piece gets the mover's case and the uncovered one the other side's: for side 0,
    // kinds 5 and 3 become C and h.
    EXPECT_EQ(DarkPosition::moveText(m, {5, 3}, 0), "b2b9=Cxh");
    EXPECT_EQ(DarkPosition::moveText(m, {}, 0), "b2b9");
    DarkPosition::Move parsed;
    DarkPosition::Outcome outcome;
    ASSERT_TRUE(DarkPosition::parseMoveText("b2b9=Cxh", parsed, outcome));
    EXPECT_EQ(parsed, m);
    EXPECT_EQ(outcome.turned, 5);
    EXPECT_EQ(outcome.uncovered, 3);
    // These fail in turn for a missing letter, a letter that names no kind, the two parts in the
    // wrong order, trailing text, a single point and a file off the board.
    for (const char* bad : {"b2b9=", "b2b9=X", "b2b9xk=C", "b2b9=Cxhx", "b2", "z2b9"})
        EXPECT_FALSE(DarkPosition::parseMoveText(bad, parsed, outcome)) << bad;
}
