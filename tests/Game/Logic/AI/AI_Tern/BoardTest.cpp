/*
 * Exercises the board of the xiangqi engine: reading and writing position texts, making and taking
 * back moves, keeping two 32-bit keys, notifying observers and printing a diagram. Many tests set
 * one board against another, so that state updated move by move must equal state built afresh from
 * the text the board prints. Squares run from 0 at a9 along each rank down to 89 at i0. The key
 * tables are static and shared between boards, so keys from different Board objects can be
 * compared directly.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"

#include "tests/Game/Logic/AI/AI_Tern/TernTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

using namespace tern;

namespace {

TEST(TernBoard, StartPositionTextRoundTrips) {
    Board board;
    EXPECT_EQ(board.getPosition(), Board::START_FEN);
    EXPECT_EQ(board.getSideToMove(), tern::RED);
    // A square is 9 * (9 - rank) + file: e9 gives 9 * 0 + 4 = 4, and the red king on e0 gives 9 *
    // 9 + 4 = 85.
    EXPECT_EQ(board.kingSquare(tern::BLACK), 4);
    EXPECT_EQ(board.kingSquare(tern::RED), 85);
    // A piece is stored as one number, its colour plus its kind.
    EXPECT_EQ(board.piece(0), tern::BLACK + tern::ROOK);
    EXPECT_EQ(board.piece(89), tern::RED + tern::ROOK);
}

TEST(TernBoard, WellFormedPositionsRoundTrip) {
    // The two texts differ where the reader accepts more than the writer produces: the side letter
    // w comes back as r, and fields after the side are dropped.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", "4k4/9/9/9/9/9/9/9/9/4K4 r"},
        {"3akae2/9/4e4/p3p3p/2h6/9/P1P3P1P/4E4/4A4/2EAK1H2 r",
         "3akae2/9/4e4/p3p3p/2h6/9/P1P3P1P/4E4/4A4/2EAK1H2 r"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b extra fields", "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        {"9/9/9/9/9/9/9/9/9/9 r", "9/9/9/9/9/9/9/9/9/9 r"}, // no kings at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Board board;
        ASSERT_TRUE(board.setPosition(c.in));
        EXPECT_EQ(board.getPosition(), c.out);
        // lastFen keeps the text as it was given, so the w and the extra fields are still there
        // although getPosition has normalised them.
        EXPECT_EQ(board.lastFen(), c.in);
    }
}

TEST(TernBoard, MalformedPositionsAreRefusedAndChangeNothing) {
    const char* cases[] = {
        "",
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR",   // no side
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR ",  // blank, no side
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR x", // unknown side
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR rb",
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/RHEAKAEHR r",     // nine ranks
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR/9 r", // eleven ranks
        "rheakaehr1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r",  // ten files
        "rheakaeh/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r",    // eight files
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r",   // n and b letters
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHRr r",
        "k3k4/9/9/9/9/9/9/9/9/4K4 r", // two black kings
        "4k4/9/9/9/9/9/9/9/9/4K4 r/",
        "4k4/0/9/9/9/9/9/9/9/4K4 r",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The board holds a position other than the start and has one move behind it. A refused
        // text that had reset the board, cleared the history or placed a few pieces before failing
        // would therefore show in the checks below.
        Board board("4k4/9/9/9/4P4/9/9/9/9/4K4 b");
        ASSERT_TRUE(board.isValid());
        // Black is to move, and its king steps from e9 (4) to d9 (3).
        board.makeMove(Move(4, 3));
        const std::string before = board.getPosition();
        const uint32_t key = board.key(0);
        EXPECT_FALSE(board.setPosition(text));
        EXPECT_EQ(board.getPosition(), before);
        EXPECT_EQ(board.key(0), key);
        EXPECT_EQ(board.history().size(), 1u);
    }
    // The constructor cannot return a failure, so isValid carries it while the board itself holds
    // the start position.
    Board bad("not a position");
    EXPECT_FALSE(bad.isValid());
    EXPECT_EQ(bad.getPosition(), Board::START_FEN);
}

// Plays random legal moves and checks after each one that the incremental key, piece
// lists and king squares equal what a fresh reading of the same position gives.
TEST(TernBoard, IncrementalStateMatchesAFreshReadingAlongRandomGames) {
    // A fixed seed gives the same games on each run, so a failure can be repeated. Taking the
    // remainder of rng() also avoids the standard distributions, whose results differ between
    // libraries.
    std::mt19937 rng(12345);
    for (int game = 0; game < 8; ++game) {
        Board board;
        Lawyer lawyer(board);
        // Both lists begin with the start position and gain one entry for each move, so they stay
        // one longer than the history. The way back depends on that.
        std::vector<std::string> texts{board.getPosition()};
        std::vector<uint32_t> keys{board.key(0)};
        for (int ply = 0; ply < 120; ++ply) {
            std::vector<Move> moves;
            lawyer.generateMoves(moves, true);
            if (moves.empty()) break;
            const Move m = moves[rng() % moves.size()];
            // Read before the move, because afterwards the target square holds the piece that
            // moved.
            const int captured = board.piece(m.to);
            board.makeMove(m);
            ASSERT_EQ(board.history().back().captured, captured);
            // Built from text alone, this board has no history; a difference from it means that
            // makeMove updated something wrongly.
            Board fresh(board.getPosition());
            ASSERT_EQ(board.key(0), fresh.key(0)) << board.getPosition();
            ASSERT_EQ(board.key(1), fresh.key(1));
            for (int colour : {tern::BLACK, tern::RED}) {
                ASSERT_EQ(board.kingSquare(colour), fresh.kingSquare(colour));
                for (int kind = tern::PAWN; kind <= tern::KING; ++kind) {
                    const auto& a = board.pieces(colour, kind);
                    const auto& b = fresh.pieces(colour, kind);
                    // Compared as multisets because the order within a piece list may depend on
                    // the moves played. A square listed twice or missing still makes them differ.
                    ASSERT_EQ(std::multiset<int>(a.begin(), a.end()), std::multiset<int>(b.begin(), b.end()));
                }
            }
            texts.push_back(board.getPosition());
            keys.push_back(board.key(0));
        }
        // Taking everything back retraces the game exactly.
        while (!board.history().empty()) {
            // Drops the entry of the position about to be left, so that back() is the one before
            // the move. After the last take-back the start entry remains, and back() is still
            // valid.
            texts.pop_back();
            keys.pop_back();
            ASSERT_TRUE(board.unmakeMove());
            ASSERT_EQ(board.getPosition(), texts.back());
            ASSERT_EQ(board.key(0), keys.back());
        }
    }
}

TEST(TernBoard, SideBitAndNullMove) {
    Board board;
    // Bit 31 is set in both keys while red is to move and clear while black is.
    EXPECT_NE(board.key(0) & 0x80000000u, 0u);
    EXPECT_NE(board.key(1) & 0x80000000u, 0u);
    const uint32_t k0 = board.key(0), k1 = board.key(1);
    // The null move passes the turn without touching a piece, so both keys may change in bit 31
    // and nowhere else.
    board.makeMove(Move::_null);
    EXPECT_EQ(board.getSideToMove(), tern::BLACK);
    EXPECT_EQ(board.key(0), k0 ^ 0x80000000u);
    EXPECT_EQ(board.key(1), k1 ^ 0x80000000u);
    EXPECT_EQ(board.getPosition(), "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b");
    // Setting the side directly has to maintain the key as well: with red to move again, the key
    // is back at its first value.
    board.setSideToMove(tern::RED);
    EXPECT_EQ(board.key(0), k0);
    board.setSideToMove(5); // not a side: ignored
    EXPECT_EQ(board.getSideToMove(), tern::RED);
}

TEST(TernBoard, RefusesMovesItCannotMakeAndEmptyTakeBacks) {
    Board board;
    EXPECT_FALSE(board.unmakeMove());
    // Square 40 is 4 * 9 + 4, that is e5, which is empty at the start. The next two moves each
    // have one end outside 0 to 89.
    EXPECT_FALSE(board.makeMove(Move(40, 31))); // empty square
    EXPECT_FALSE(board.makeMove(Move(-5, 3)));
    EXPECT_FALSE(board.makeMove(Move(81, 95)));
    EXPECT_TRUE(board.history().empty());
    EXPECT_EQ(board.getPosition(), Board::START_FEN);
}

// Keeps the kind codes in the order they arrive. The test below expects 1 for a move, 2 for a
// take-back and 3 for a new position.
class RecordingObserver : public BoardObserver {
public:
    void boardChanged(const Board&, int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

TEST(TernBoard, ObserversHearMovesTakeBacksAndNewPositions) {
    Board board;
    RecordingObserver observer;
    Lawyer lawyer(board);
    board.addObserver(&observer);
    // The lawyer is an observer too: its list of position keys follows the game only through these
    // notifications, growing with a move, shrinking with a take-back and emptying on a reset.
    board.addObserver(&lawyer);
    board.makeMove(Move("h2e2"));
    board.makeMove(Move("h9g7"));
    EXPECT_EQ(lawyer.positionKeys().size(), 2u);
    // The two keys form one 64-bit value, key 0 in the upper half and key 1 in the lower. The
    // widening has to come before the shift, since shifting a 32-bit value by 32 is undefined.
    EXPECT_EQ(lawyer.positionKeys().back(), (uint64_t{board.key(0)} << 32) | board.key(1));
    board.unmakeMove();
    EXPECT_EQ(lawyer.positionKeys().size(), 1u);
    board.resetBoard();
    EXPECT_TRUE(lawyer.positionKeys().empty());
    EXPECT_EQ(observer.kinds, (std::vector<int>{1, 1, 2, 3}));
    board.removeObserver(&observer);
    board.makeMove(Move("h2e2"));
    // Still the four earlier entries: the move made after removal adds none.
    EXPECT_EQ(observer.kinds.size(), 4u);
}

TEST(TernBoard, TextShowsRanksFilesAndPalace) {
    Board board;
    std::ostringstream out;
    out << board;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Ten rank lines, nine lines between them and one line of file letters make 20.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "9 r---h---e---a---k---a---e---h---r");
    // The strokes between files d and f draw the palace diagonals; they converge on the centre e8
    // from above here and spread out again below it.
    EXPECT_EQ(lines[1], "  |   |   |   | \\ | / |   |   |   |");
    EXPECT_EQ(lines[3], "  |   |   |   | / | \\ |   |   |   |");
    EXPECT_EQ(lines[4], "7 +---c---+---+---+---+---+---c---+");
    EXPECT_EQ(lines[18], "0 R---H---E---A---K---A---E---H---R");
    EXPECT_EQ(lines.back(), "  a   b   c   d   e   f   g   h   i");
}

} // namespace

namespace {

TEST(TernBoard, EveryPieceOnEverySquareHasItsOwnKeyEntry) {
    std::set<int> entries;
    for (int square = 0; square < tern::SQUARES; ++square)
        for (int colour : {tern::BLACK, tern::RED})
            for (int kind = tern::PAWN; kind <= tern::KING; ++kind) {
                const int entry = Board::hashIndex(square, colour + kind);
                EXPECT_GE(entry, 0);
                EXPECT_LT(entry, Board::HASH_ENTRIES) << square << " " << colour + kind;
                entries.insert(entry);
            }
    // As many different entries as there are pairs of 90 squares and 14 pieces means that no two
    // pairs share one; a shared entry would let different positions get equal keys.
    EXPECT_EQ(entries.size(), 90u * 14u);
    // A red king (the highest piece byte) on the last square: its key entry is in the
    // table (the address sanitizer saw it read past the table before).
    Board board;
    ASSERT_TRUE(board.setPosition("4k4/9/9/9/9/9/9/9/9/8K r"));
    Board same("4k4/9/9/9/9/9/9/9/9/8K r");
    EXPECT_EQ(board.key(0), same.key(0));
    EXPECT_EQ(board.key(1), same.key(1));
}

TEST(TernBoard, KeyValuesAreDistinctNonZero31BitNumbers) {
    // The tables are inspected only once a board exists, and by then they have to be filled.
    Board board;
    ASSERT_TRUE(Board::hashValuesFilled);
    std::set<uint32_t> seen;
    for (const auto& set : Board::hashValues) {
        for (uint32_t v : set) {
            // A zero would leave a key unchanged when XORed in, so that piece on that square would
            // go unnoticed.
            EXPECT_NE(v, 0u);
            EXPECT_EQ(v & 0x80000000u, 0u); // bit 31 is the side to move's
            seen.insert(v);
        }
    }
    // The full count shows that no value is repeated, either within one of the two sets or between
    // them.
    EXPECT_EQ(seen.size(), 2u * Board::HASH_ENTRIES);
    // Filled once: a second board keeps them, so keys of boards alive together stay valid.
    const uint32_t first = Board::hashValues[0][0];
    Board another("4k4/9/9/9/9/9/9/9/9/3K5 b");
    EXPECT_EQ(Board::hashValues[0][0], first);
}

} // namespace
