// FEN reading and writing: the reading order of indices, the side field, unknown
// letters, and texts the board cannot hold, which are refused without touching it.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/FenBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// The text carries its side field at the end, which writeFEN leaves out; comparisons with written
// text must put it back.
const char* kStart = Notation::kStartFEN;

// What the tests mean by the same board: the piece index on each point and the piece counts.
// History, quiet plies and generated moves are not part of it, so equal snapshots say nothing
// about those.
struct Snapshot {
    std::vector<int> cells;
    std::vector<int> counts;
    bool operator==(const Snapshot&) const = default;
};

// Points are taken in cell id order with -1 for an empty one, so a piece on another point, or two
// like pieces with their indices exchanged, makes two snapshots differ.
Snapshot snapshotOf(const GameRule& rule) {
    Snapshot s;
    for (int id = 0; id < 90; ++id)
        s.cells.push_back(rule.getCell(id)->getIndex());
    // The counts are stored beside the cells because the rule reports them separately; a reader
    // that set the pieces but left old counts would otherwise go unnoticed.
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 7; ++kind)
            s.counts.push_back(rule.getPieceCount(side, kind));
    return s;
}

// Every index on at most one point, both kings present, counts equal to the board.
void expectConsistent(const GameRule& rule, const std::string& fen) {
    std::set<int> seen;
    // Recounted from the cells alone, to be held against the rule's own figures below.
    int counts[2][7] = {};
    for (int id = 0; id < 90; ++id) {
        const auto cell = rule.getCell(id);
        // An empty point has to carry -1, and skipping it keeps those repeated -1 values out of
        // the set, where the second one would look like a duplicated index.
        if (cell->isEmpty()) {
            EXPECT_EQ(cell->getIndex(), -1) << fen;
            continue;
        }
        EXPECT_TRUE(seen.insert(cell->getIndex()).second) << "index twice: " << fen;
        ++counts[cell->getPlayerId()][cell->getChessId()];
    }
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 7; ++kind)
            EXPECT_EQ(rule.getPieceCount(side, kind), counts[side][kind]) << fen;
    // Kind 0 is the king, on side 0 for red and side 1 for black.
    EXPECT_EQ(counts[0][0], 1) << fen;
    EXPECT_EQ(counts[1][0], 1) << fen;
}

// TearDown unmutes the log outright instead of restoring an earlier setting, so a mute set outside
// the fixture does not outlast a test.
class ReadFen : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }
};

} // namespace

TEST_F(ReadFen, KingsAloneAndWrittenBack) {
    GameRule rule;
    EXPECT_EQ(rule.readFEN("4k4/9/9/9/9/9/9/9/9/4K4 b"), 1);
    // Cell ids run nine to a rank from red's bottom rank: e9 is 9 * 9 + 4 = 85 and e0 is 4.
    EXPECT_EQ(rule.getCell(85)->getIndex(), 16);
    EXPECT_EQ(rule.getCell(4)->getIndex(), 0);
    EXPECT_EQ(rule.writeFEN(), "4k4/9/9/9/9/9/9/9/9/4K4");
    EXPECT_EQ(rule.getPieceCount(0, 0), 1);
    EXPECT_EQ(rule.getPieceCount(1, 6), 0);
}

// readFEN replaces the pieces and their counts only. A board that has been played on keeps its old
// history after it, so a caller wanting a new game must not rely on readFEN alone.
TEST_F(ReadFen, LeavesHistoryGeneratedMovesAndQuietPliesAlone) {
    GameRule rule;
    rule.resetGameBoard();
    rule.move(rule.GenMove(0).front());
    // Held as a copy, so its size is still the one from before the read when it is compared below.
    const auto moves = rule.GenMove(1);
    ASSERT_EQ(rule.readFEN("4k4/9/9/9/9/9/9/9/9/4K4 b"), 1);
    EXPECT_EQ(rule.getHistory()->getListMove().size(), 1u);
    EXPECT_EQ(rule.getQuietPlies(), 1);
    EXPECT_EQ(rule.getGeneratedMoves().size(), moves.size());
    // The counts follow the new text.
    EXPECT_EQ(rule.getPieceCount(0, 4), 0);
    EXPECT_EQ(rule.getPieceCount(1, 0), 1);
}

TEST_F(ReadFen, StartPositionGivesTheTableIndices) {
    GameRule fromText, reset;
    ASSERT_EQ(fromText.readFEN(kStart), 0);
    reset.resetGameBoard();
    EXPECT_EQ(snapshotOf(fromText), snapshotOf(reset));
    EXPECT_EQ(reset.writeFEN() + " r", kStart);
}

TEST_F(ReadFen, IndicesFollowReadingOrderTopRankFirst) {
    GameRule rule;
    // Pawns on a6 (read first), e6, c1; rooks on i9 (read first) and a0.
    ASSERT_EQ(
        rule.readFEN(fenOf({{85, 'k'}, {89, 'R'}, {54, 'P'}, {58, 'P'}, {11, 'P'}, {0, 'R'}, {3, 'K'}})), 0);
    // The numbering follows the text, not the cell ids: i9 (cell 89) is read in the top rank and
    // becomes rook 1, while a0 (cell 0) comes last and becomes rook 2. The pawns on a6, e6 and c1
    // take 11, 12 and 13 in the same way.
    EXPECT_EQ(rule.getCell(89)->getIndex(), 1);
    EXPECT_EQ(rule.getCell(0)->getIndex(), 2);
    EXPECT_EQ(rule.getCell(54)->getIndex(), 11);
    EXPECT_EQ(rule.getCell(58)->getIndex(), 12);
    EXPECT_EQ(rule.getCell(11)->getIndex(), 13);
    EXPECT_EQ(rule.getCell(3)->getIndex(), 0);
    EXPECT_EQ(rule.getCell(85)->getIndex(), 16);
}

TEST_F(ReadFen, SideField) {
    struct Case {
        const char* side;
        int expected;
    };
    // An r or w in either case gives red, also when it begins a longer word. Unrecognised fields
    // such as x and 1 are not refused but read as black.
    const Case cases[] = {{"r", 0}, {"R", 0}, {"w", 0}, {"W", 0},     {"red", 0},  {"b", 1},
                          {"B", 1}, {"x", 1}, {"1", 1}, {"white", 0}, {"black", 1}};
    for (const auto& c : cases) {
        GameRule rule;
        EXPECT_EQ(rule.readFEN(std::string("4k4/9/9/9/9/9/9/9/9/4K4 ") + c.side), c.expected) << c.side;
    }
}

TEST_F(ReadFen, SeparatorsAndExtraFields) {
    struct Case {
        const char* fen;
        int side;
    };
    // Runs of slashes, spaces, commas and the letter s all separate fields; fields
    // after the side are ignored.
    const Case cases[] = {
        {"4k4s9s9s9s9s9s9s9s9s4K4 r", 0},
        {"4k4,9,9,9,9,9,9,9,9,4K4,b", 1},
        {"4k4//9/9/9/9/9/9/9/9/4K4   r", 0},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1", 0},
    };
    for (const auto& c : cases) {
        GameRule rule;
        EXPECT_EQ(rule.readFEN(c.fen), c.side) << c.fen;
        // Writing gives one normal form: single slashes between ranks, and no side or later
        // fields.
        EXPECT_EQ(rule.writeFEN(), "4k4/9/9/9/9/9/9/9/9/4K4") << c.fen;
    }
}

TEST_F(ReadFen, UnknownLetterTakesOneColumn) {
    GameRule rule;
    // In "3nk4" the n uses up column 3, so the king lands on column 4, cell 85. Dropping the
    // letter without its column would put the king on cell 84 and leave the rank one short.
    ASSERT_EQ(rule.readFEN("3nk4/9/9/9/9/9/9/9/9/n3K4 r"), 0);
    EXPECT_EQ(rule.getCell(85)->getIndex(), 16);
    EXPECT_EQ(rule.getCell(4)->getIndex(), 0);
    EXPECT_TRUE(rule.getCell(84)->isEmpty());
    EXPECT_TRUE(rule.getCell(0)->isEmpty());
    EXPECT_EQ(rule.writeFEN(), "4k4/9/9/9/9/9/9/9/9/4K4");
}

TEST_F(ReadFen, WriteReadRoundTrip) {
    const char* fens[] = {
        kStart,
        "3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4 r",
        "r1eak4/4a4/2h1e1h2/p1p1p3p/2c3p2/2P1H1P2/P3P3P/1C2E1C2/4A4/R1EAK2HR b",
        "9/3k5/9/9/9/9/9/9/5K3/9 b",
    };
    for (const char* fen : fens) {
        GameRule rule;
        const int side = rule.readFEN(fen);
        ASSERT_GE(side, 0) << fen;
        // The side is rebuilt from the return value, so this checks that value as well as the
        // pieces. The match is exact, so a text added to the list must already be in the form
        // writeFEN produces, with neighbouring empty points merged into one digit.
        EXPECT_EQ(rule.writeFEN() + (side == 0 ? " r" : " b"), fen);
        expectConsistent(rule, fen);
    }
}

TEST_F(ReadFen, TextsBeyondTheBoardAreRefusedAndTheBoardKept) {
    // Four ranks of nine pawns and six empty ranks: 4 * 9 = 36 pieces of one kind in a text whose
    // ranks are all well formed.
    std::string fortyPawns;
    for (int rank = 0; rank < 10; ++rank) {
        if (rank) fortyPawns += '/';
        fortyPawns += rank < 4 ? "ppppppppp" : "9";
    }
    const std::string cases[] = {
        "",
        " ",
        "4k4/9/9/9/9/9/9/9/9/4K4",    // ten fields: no side
        "4k4/9/9/9/9/9/9/9/4K4 r",    // nine ranks
        "4k5/9/9/9/9/9/9/9/9/4K4 r",  // ten columns
        "4k4/9/9/9/9/9/9/9/9/4K4p r", // a piece beyond column eight
        "4k4/99/9/9/9/9/9/9/9/4K4 r", // digits beyond the rank
        "4k4/9/9/9/9/9/9/9/9/4K49999999999999 r",
        fortyPawns + " b",                                               // 36 black pawns
        "4k4/9/ppppp4/p8/9/9/9/9/9/4K4 r",                               // six black pawns
        "4k4/9/9/9/9/9/9/9/9/RRR1K4 r",                                  // three rooks
        "4k4/9/9/9/9/9/9/9/9/3KK4 r",                                    // two red kings
        "4k4/9/9/9/9/9/9/9/9/9 r",                                       // no red king
        "9/9/9/9/9/9/9/9/9/4K4 r",                                       // no black king
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAHAEHR r", // three horses
        std::string(100000, '9'),
        std::string(5000, '/') + "4k4/9/9/9/9/9/9/9/9/4K4 r",
        std::string(3000, 'p'),
    };
    for (const auto& fen : cases) {
        GameRule rule;
        // Starting from a full board makes a partial write visible: a reader that cleared or set
        // even one point before refusing would change the snapshot.
        ASSERT_EQ(rule.readFEN(kStart), 0);
        const Snapshot before = snapshotOf(rule);
        EXPECT_EQ(rule.readFEN(fen), -1) << fen.substr(0, 80);
        EXPECT_EQ(snapshotOf(rule), before) << fen.substr(0, 80);
    }
}

// Random bytes and mutated positions: the reader either refuses the text and keeps the
// board, or gives a consistent board with both kings.
TEST_F(ReadFen, HostileTextNeverBreaksTheBoard) {
    // The fixed seed makes a failing round repeatable. All rounds draw from this one generator, so
    // adding, removing or reordering a draw changes the texts that follow it.
    std::mt19937 rng(7);
    const std::string alphabet = "KAEHRCPkaehrcp0123456789/ s,rbwWRBn-+\t";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string fen;
        switch (round % 3) {
        case 0: { // random bytes
            // Lengths run from 0 to 119, so the empty text is possible, as are zero bytes and
            // bytes above 127 inside a text.
            const int n = static_cast<int>(rng() % 120);
            for (int i = 0; i < n; ++i)
                fen += static_cast<char>(rng() % 256);
            break;
        }
        case 1: { // random FEN characters
            const int n = static_cast<int>(rng() % 150);
            for (int i = 0; i < n; ++i)
                fen += alphabet[rng() % alphabet.size()];
            break;
        }
        default: { // a real position with a few characters changed
            fen = "r1eak4/4a4/2h1e1h2/p1p1p3p/2c3p2/2P1H1P2/P3P3P/1C2E1C2/4A4/R1EAK2HR b";
            // One to four edits that keep the length. Two may hit the same place, or put back the
            // character already there, so some texts stay valid.
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e)
                fen[rng() % fen.size()] = alphabet[rng() % alphabet.size()];
            break;
        }
        }
        GameRule rule;
        ASSERT_EQ(rule.readFEN(kStart), 0);
        const Snapshot before = snapshotOf(rule);
        const int side = rule.readFEN(fen);
        if (side < 0) {
            ASSERT_EQ(snapshotOf(rule), before) << fen;
            continue;
        }
        ++accepted;
        ASSERT_LE(side, 1);
        expectConsistent(rule, fen);
        // Whatever was accepted can be played on and written.
        rule.GenMove(side);
        // Reading the written text again must give the same indices, not just the same kinds,
        // because both reads number pieces in the same order. The " r" only fills the required
        // side field; a snapshot holds no side.
        GameRule again;
        EXPECT_GE(again.readFEN(rule.writeFEN() + " r"), 0) << fen;
        EXPECT_EQ(snapshotOf(again), snapshotOf(rule)) << fen;
    }
    // Guards against a reader that refuses everything, which would pass the checks above without
    // reaching the accepted branch. About a thousand of the 3000 rounds use mutated positions.
    EXPECT_GT(accepted, 100); // the mutated positions are often still readable
}

TEST_F(ReadFen, APositionTheSideToMoveCouldWinByTakingTheGeneralHasAProblem) {
    struct Case {
        const char* fen;
        const char* problem; // "" for a position that can be played
    };
    // Facing generals are a problem whoever is to move, but an attacked general is one only when
    // the attacker moves next: the rook on d1 against the king on d9 is refused for red and
    // playable for black, who is simply in check. The pairs also probe reach: a pawn on d8 attacks
    // d9 but one on d7 does not, and a horse on e7 reaches d9 while one on d7 cannot.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4 r", "the generals face each other on an open file"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", "the generals face each other on an open file"},
        {"4k4/9/9/9/4P4/9/9/9/9/4K4 r", ""},
        {"3k5/9/9/9/9/9/9/9/9/4K4 r", ""},
        {"3k5/9/9/9/9/9/9/9/3R5/4K4 r", "red, to move, could take the black general"},
        {"3k5/9/9/9/9/9/9/9/3R5/4K4 b", ""},
        {"4k4/9/9/9/9/9/9/9/3r5/3K5 b", "black, to move, could take the red general"},
        {"4k4/9/9/9/9/9/9/9/3r5/3K5 r", ""},
        {"4k4/9/4c4/9/9/9/9/4P4/9/3K5 b", ""},
        {"3k5/9/3P5/9/9/9/9/9/9/4K4 r", ""},
        {"3k5/3P5/9/9/9/9/9/9/9/4K4 r", "red, to move, could take the black general"},
        {"3k5/9/3H5/9/9/9/9/9/9/4K4 r", ""},
        {"3k5/9/4H4/9/9/9/9/9/9/4K4 r", "red, to move, could take the black general"},
        // A king a text puts outside its palace is found all the same.
        {"9/9/9/9/9/4k4/9/9/9/4K4 r", "the generals face each other on an open file"},
    };
    for (const Case& c : cases) {
        GameRule rule;
        const int side = rule.readFEN(c.fen);
        // The reader accepts these positions, problem or not, so a caller has to ask
        // positionProblem separately, with the side that readFEN returned.
        ASSERT_GE(side, 0) << c.fen;
        EXPECT_EQ(rule.positionProblem(side), c.problem) << c.fen;
    }
}
