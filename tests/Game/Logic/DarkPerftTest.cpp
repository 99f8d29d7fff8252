// Leaf counts of the dark-chess generator, moves and chance outcomes together, against
// counts worked out by hand (each case says how).
#include "Classes/Game/Logic/DarkPerft.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/FastBoard.h"
#include "tests/Game/Logic/DarkTaken.h"

#include <gtest/gtest.h>

namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    uint64_t leaves;
};

const PerftCase kCases[] = {
    // 44 moves as in the normal game: the general's one step turns nothing, 41 moves turn
    // a piece that may be any of six kinds, and the two cannons' captures also take a
    // face-down piece that may be any of six: 1 + 41 * 6 + 2 * 36.
    {"start", "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0", 1, 319},
    // Red: the general e0 and one face-down piece on a0, which can only be a rook; black:
    // its general d9. The general goes to e1 or f0 (d0 would face d9); the rook's point
    // gives a1-a9 and b0-d0: 2 + 12.
    {"one rook face down", "3k5/9/9/9/9/9/9/9/9/X3K4 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", 1, 14},
    // Black's replies, d8 or e9: after e1 only d8 (e9 faces e1), after f0 both; after
    // a1-a7 only d8; a8 leaves none (d8 attacked, e9 facing); a9 checks and d8 escapes;
    // b0 and c0 leave d8; d0 mates. 1 + 2 + 7 + 0 + 1 + 1 + 1 + 0.
    {"one rook face down", "3k5/9/9/9/9/9/9/9/9/X3K4 r AAEEHHRCCPPPPPaaeehhrrccppppp 0", 2, 13},
    // As above with a second face-down piece on c3, and red's face-down pieces a rook and
    // a soldier: the 12 moves from a0 and c3-c4 each turn into one of two: 2 + 13 * 2.
    {"a rook and a soldier face down", "3k5/9/9/9/9/9/2X6/9/9/X3K4 r AAEEHHRCCPPPPaaeehhrrccppppp 0", 1, 28},
    // Black's replies: 1 after e1, 2 after f0; from a0 as a rook 10 (as above); as a
    // soldier it never touches d8, so 12 * 1; c3-c4 either way 1 each: 1 + 2 + 10 + 12 + 2.
    {"a rook and a soldier face down", "3k5/9/9/9/9/9/2X6/9/9/X3K4 r AAEEHHRCCPPPPaaeehhrrccppppp 0", 2, 27},
    // A face-up rook on a5 takes the face-down piece on a6, a horse or a soldier: the
    // general's 2, the rook's 5 down and 8 across, and the capture twice: 2 + 13 + 2.
    {"taking a face-down piece", "3k5/9/9/x1x6/R8/9/9/9/9/4K4 r AAEEHHRCCPPPPPaaeehrrccpppp 0", 1, 17},
};

class DarkPerft_ : public ::testing::TestWithParam<PerftCase> {
protected:
    void SetUp() override { Log::setMuted(true); }
};

} // namespace

TEST_P(DarkPerft_, CountsTheHandWorkedLeaves) {
    DarkPosition position;
    std::string error;
    ASSERT_TRUE(position.readFEN(GetParam().fen, error)) << error;
    const std::string before = position.writeFEN();
    EXPECT_EQ(DarkPerft::count(position, GetParam().depth), GetParam().leaves);
    EXPECT_EQ(position.writeFEN(), before) << "the count left the position changed";
}

INSTANTIATE_TEST_SUITE_P(Positions, DarkPerft_, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = std::string(info.param.name) + "_depth" + std::to_string(info.param.depth);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

namespace {

// A position of the normal game with no advisor or elephant (the pieces whose moves
// differ) as a dark position: everything face up, what is missing taken.
std::string asDark(const std::string& fen) {
    const std::string board = fen.substr(0, fen.find(' '));
    return board + " " + fen.substr(fen.find(' ') + 1, 1) + " " + allTakenBut(board) + " 0";
}

} // namespace

// With every piece face up and no advisor or elephant, dark chess is the normal game:
// the counts must be FastBoard's, a generator written apart from this one.
TEST(DarkPerftAgainstTheNormalGame, CountsWhatFastBoardCounts) {
    Log::setMuted(true);
    const char* fens[] = {
        "rh2k2hr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RH2K2HR r",
        "3k5/4P4/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/6H2/4K4/3R5 r",
        "4k4/9/4c4/9/2R1p1h2/9/4P4/9/4C4/3K5 b",
    };
    for (const char* fen : fens) {
        FastBoard normal;
        ASSERT_TRUE(normal.load(fen)) << fen;
        DarkPosition dark;
        std::string error;
        ASSERT_TRUE(dark.readFEN(asDark(fen), error)) << fen << ": " << error;
        for (int depth = 1; depth <= 3; ++depth)
            EXPECT_EQ(DarkPerft::count(dark, depth), normal.perft(depth)) << fen << " depth " << depth;
    }
}
