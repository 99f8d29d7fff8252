// The three written notations: a table of positions (tandem pieces, pawns sharing a file,
// captures, checks) read and written in each, the reader's leniencies, its refusals, and
// over whole random games every legal move written distinctly and read back.
#include "Classes/Game/Logic/MoveNotation.h"

#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using MoveNotation::Style;

// The text up to the first space is the piece placement, so this is the start position with black
// to move. It lets a black move be tested without playing a red one first.
const std::string kStartBlack = [] {
    const std::string start = Notation::kStartFEN;
    return start.substr(0, start.find(' ')) + " b";
}();

// EXPECT is used because gtest's ASSERT macros need a function returning void. A refused FEN is
// recorded as a failure and the board is still returned.
FastBoard boardOf(const std::string& fen) {
    FastBoard b;
    EXPECT_TRUE(b.load(fen)) << fen;
    return b;
}

// Goes through readCoordinates, which refuses illegal moves, so a mistyped square in a table fails
// here with its coordinates instead of as a puzzling notation mismatch later.
FastBoard::Move legal(FastBoard& board, const std::string& coords) {
    FastBoard::Move m;
    std::string error;
    EXPECT_TRUE(MoveNotation::readCoordinates(board, coords, m, error)) << coords << ": " << error;
    return m;
}

// One move of one position with its expected text in all three styles. The coordinates are
// absolute, file a to i and rank 0 to 9 from red's side, while the written forms count from the
// mover's side, so the side in the FEN matters.
struct Case {
    const char* what;
    std::string fen;
    const char* coords;
    const char* wxf;
    const char* chinese;
    const char* viet;
};

// Files count from the mover's own right: for red h is 2 and e is 5, so h2e2 is C2.5, while for
// black h is 8 and g is 7, so h9g7 is H8+7. Along a file the last number is the ranks travelled
// (h2h9 gives +7), otherwise it is the file reached. Front means further ahead for the mover, so
// black's rook on b3 is in front of the one on b8. The dot is sideways in WXF but forward in
// Vietnamese, where sideways is a dash and backward a slash.
const Case kCases[] = {
    {"cannon sideways", Notation::kStartFEN, "h2e2", "C2.5", "炮二平五", "P2-5"},
    {"black horse", kStartBlack, "h9g7", "H8+7", "馬８進７", "M8.7"},
    {"red horse", Notation::kStartFEN, "b0c2", "H8+7", "傌八進七", "M8.7"},
    {"rook forward", Notation::kStartFEN, "a0a1", "R9+1", "俥九進一", "X9.1"},
    {"king forward", Notation::kStartFEN, "e0e1", "K5+1", "帥五進一", "Tg5.1"},
    {"elephant", Notation::kStartFEN, "c0e2", "E7+5", "相七進五", "T7.5"},
    {"cannon captures a horse", Notation::kStartFEN, "h2h9", "C2+7", "炮二進七", "P2.7"},
    {"black cannon captures", kStartBlack, "h7h0", "C8+7", "砲８進７", "P8.7"},
    {"front cannon of two", "3k5/9/9/9/9/7C1/9/7C1/9/4K4 r", "h4d4", "+C.6", "前炮平六", "Pt-6"},
    {"rear cannon of two", "3k5/9/9/9/9/7C1/9/7C1/9/4K4 r", "h2h3", "-C+1", "後炮進一", "Ps.1"},
    {"rear black rook", "5k3/1r7/9/9/9/9/1r7/9/9/3K5 b", "b8e8", "-R.5", "後車平５", "Xs-5"},
    {"front black rook gives check", "5k3/1r7/9/9/9/9/1r7/9/9/3K5 b", "b3b0", "+R+3", "前車進３", "Xt.3"},
    {"front horse of two", "4k4/9/9/9/9/2H6/9/2H6/9/3K5 r", "c4d6", "+H+6", "前傌進六", "Mt.6"},
    {"rear horse goes back", "4k4/9/9/9/9/2H6/9/2H6/9/3K5 r", "c2b0", "-H-8", "後傌退八", "Ms/8"},
    {"advisor forward keeps its file", "4k4/9/9/9/9/9/9/5A3/9/3K1A3 r", "f0e1", "A4+5", "仕四進五", "S4.5"},
    {"advisor back keeps its file", "4k4/9/9/9/9/9/9/5A3/9/3K1A3 r", "f2e1", "A4-5", "仕四退五", "S4/5"},
    {"rear pawn of two", "5k3/9/4P4/9/4P4/9/9/9/9/3K5 r", "e5e6", "-P+1", "後兵進一", "Bs.1"},
    {"front pawn of two", "5k3/9/4P4/9/4P4/9/9/9/9/3K5 r", "e7d7", "+P.6", "前兵平六", "Bt-6"},
    {"front black pawn of two", "4k4/9/9/9/9/2p6/2p6/9/9/3K5 b", "c3c2", "+P+1", "前卒進１", "Bt.1"},
    {"front of three pawns", "3k5/9/2P6/2P6/2P6/9/9/9/9/4K4 r", "c7c8", "1P+1", "前兵進一", "Bt.1"},
    {"middle of three pawns", "3k5/9/2P6/2P6/2P6/9/9/9/9/4K4 r", "c6b6", "2P.8", "中兵平八", "Bg-8"},
    {"rear of three pawns", "3k5/9/2P6/2P6/2P6/9/9/9/9/4K4 r", "c5d5", "3P.6", "後兵平六", "Bs-6"},
    {"second of four pawns", "3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3 r", "e7d7", "2P.6", "二兵平六", "B25-6"},
    {"fourth of four pawns", "3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3 r", "e5f5", "4P.4", "四兵平四", "B45-4"},
    {"two files of two: front on 7", "3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4 r", "c6c7", "+7+1", "前七進一",
     "Bt7.1"},
    {"two files of two: rear on 3", "3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4 r", "g5f5", "-3.4", "後三平四", "Bs3-4"},
};

// The board passed to the writer is the position before the move, since the text depends on which
// pieces share a file at that moment.
TEST(MoveNotation, TableWrittenInEachStyle) {
    for (const auto& c : kCases) {
        FastBoard board = boardOf(c.fen);
        const auto m = legal(board, c.coords);
        EXPECT_EQ(MoveNotation::write(board, m, Style::Wxf), c.wxf) << c.what;
        EXPECT_EQ(MoveNotation::write(board, m, Style::Chinese), c.chinese) << c.what;
        EXPECT_EQ(MoveNotation::write(board, m, Style::Vietnamese), c.viet) << c.what;
    }
}

TEST(MoveNotation, TableReadInEachStyle) {
    for (const auto& c : kCases) {
        FastBoard board = boardOf(c.fen);
        // The reader gets the board by a non-const reference, so the position is kept as text to
        // show that nothing it tried is left on the board.
        const std::string before = board.fen();
        const auto want = legal(board, c.coords);
        const std::pair<Style, const char*> texts[] = {
            {Style::Wxf, c.wxf}, {Style::Chinese, c.chinese}, {Style::Vietnamese, c.viet}};
        // Each text is read only in its own style, because the same signs can mean different
        // moves: a dot is sideways in one style and forward in another.
        for (const auto& [style, text] : texts) {
            FastBoard::Move got;
            std::string error;
            // ASSERT ends the test here, as the squares in got mean nothing after a failed read.
            ASSERT_TRUE(MoveNotation::read(board, text, style, got, error))
                << c.what << " " << text << ": " << error;
            EXPECT_EQ(got.from, want.from) << c.what << " " << text;
            EXPECT_EQ(got.to, want.to) << c.what << " " << text;
            EXPECT_EQ(board.fen(), before) << "the reader leaves the board as it was";
        }
    }
}

// These spellings are accepted but differ from what the writer gives in the table, so they are
// checked in the reading direction only.
TEST(MoveNotation, ReaderTakesTheCommonVariants) {
    struct Variant {
        std::string fen;
        Style style;
        const char* text;
        const char* coords;
    };
    // The variants cover an equals sign for sideways, lower case, full-width signs, N and B for
    // horse and elephant, a place sign after the letter, simplified characters, spaces, and
    // numerals of the other side. C2+5 is accepted although two cannons stand on h: from h4 five
    // ranks reach h9, while the cannon on h2 would have to jump h4 to the empty h7. P7+1 likewise
    // fits only c7, as the pawns on c6 and c5 are blocked by their own.
    const Variant variants[] = {
        {Notation::kStartFEN, Style::Wxf, "c2=5", "h2e2"},
        {Notation::kStartFEN, Style::Wxf, "Ｃ２．５", "h2e2"},
        {Notation::kStartFEN, Style::Wxf, "N8+7", "b0c2"},
        {Notation::kStartFEN, Style::Wxf, "B7+5", "c0e2"},
        {"3k5/9/9/9/9/7C1/9/7C1/9/4K4 r", Style::Wxf, "C+.6", "h4d4"},
        // The file form where the place would be written, when it names one move only.
        {"3k5/9/9/9/9/7C1/9/7C1/9/4K4 r", Style::Wxf, "C2+5", "h4h9"},
        {"3k5/9/2P6/2P6/2P6/9/9/9/9/4K4 r", Style::Wxf, "P7+1", "c7c8"},
        {kStartBlack, Style::Chinese, "马8进7", "h9g7"},
        {kStartBlack, Style::Chinese, "馬 ８ 進 ７", "h9g7"},
        {Notation::kStartFEN, Style::Chinese, "炮2平5", "h2e2"},
        {"5k3/1r7/9/9/9/9/1r7/9/9/3K5 b", Style::Chinese, "后车平5", "b8e8"},
        {"5k3/1r7/9/9/9/9/1r7/9/9/3K5 b", Style::Chinese, "后俥平五", "b8e8"},
        {Notation::kStartFEN, Style::Vietnamese, "p2-5", "h2e2"},
        {Notation::kStartFEN, Style::Vietnamese, "K5.1", "e0e1"},
        {Notation::kStartFEN, Style::Vietnamese, "C3.1", "g3g4"},
    };
    for (const auto& v : variants) {
        FastBoard board = boardOf(v.fen);
        const auto want = legal(board, v.coords);
        FastBoard::Move got;
        std::string error;
        ASSERT_TRUE(MoveNotation::read(board, v.text, v.style, got, error)) << v.text << ": " << error;
        EXPECT_EQ(got.from, want.from) << v.text;
        EXPECT_EQ(got.to, want.to) << v.text;
    }
}

// The expected reason is compared as a whole, so changing the wording of an error in the reader
// means changing it here too.
TEST(MoveNotation, ReaderRefusesWhatIsNoLegalMove) {
    struct Bad {
        std::string fen;
        Style style;
        std::string text;
        const char* reason;
    };
    // H2+4 would take the horse from h0 to f1, but the elephant on g0 blocks its leg; M2.4 is the
    // same move in Vietnamese. P4+1 names file f, while both pawns stand on e. The hundred letters
    // are refused by their length, and that message gives the count instead of repeating the text.
    const Bad bads[] = {
        {Notation::kStartFEN, Style::Wxf, "H2+4", "no legal move is written 'H2+4'"},
        {Notation::kStartFEN, Style::Wxf, "", "'' is not written as a move"},
        {Notation::kStartFEN, Style::Wxf, "C2.5 extra", "no legal move is written 'C2.5 extra'"},
        {Notation::kStartFEN, Style::Wxf, std::string(100, 'C'), "a move text of 100 characters"},
        // Red's cannon cannot jump its own cannon to the far file.
        {Notation::kStartFEN, Style::Chinese, "炮二平九", "no legal move is written '炮二平九'"},
        {Notation::kStartFEN, Style::Chinese, "炮二平X", "'炮二平X' is not written as a move"},
        // The pawn of file 7 is the front one of two only when a second one stands there.
        {"5k3/9/4P4/9/4P4/9/9/9/9/3K5 r", Style::Wxf, "P4+1", "no legal move is written 'P4+1'"},
        {Notation::kStartFEN, Style::Vietnamese, "M2.4", "no legal move is written 'M2.4'"},
    };
    for (const auto& b : bads) {
        FastBoard board = boardOf(b.fen);
        FastBoard::Move got;
        std::string error;
        EXPECT_FALSE(MoveNotation::read(board, b.text, b.style, got, error)) << b.text;
        EXPECT_EQ(error, b.reason);
    }
    FastBoard board = boardOf(Notation::kStartFEN);
    FastBoard::Move got;
    std::string error;
    // From h2 to h8 the cannon would pass the black cannon on h7 and land on an empty point, and a
    // cannon may jump only to capture.
    EXPECT_FALSE(MoveNotation::readCoordinates(board, "h2h8", got, error));
    EXPECT_EQ(error, "'h2h8' is not a legal move");
    // There is no file z, so this fails as a badly formed text before legality matters, hence the
    // different message.
    EXPECT_FALSE(MoveNotation::readCoordinates(board, "z2e2", got, error));
    EXPECT_EQ(error, "'z2e2' is not a coordinate move");
    // Capitals and a dash between the squares are accepted as coordinates.
    EXPECT_TRUE(MoveNotation::readCoordinates(board, "H2-E2", got, error)) << error;
}

// In every position of random games, each style gives every legal move its own text,
// and that text reads back as the move.
TEST(MoveNotation, RandomGamesEveryMoveDistinctAndReadBack) {
    // The fixed seed replays the same games on every run, so a failure can be reproduced.
    std::mt19937 rng(20270102);
    // The second start has three pawns on file c and two on file e, which forces the names that
    // need both a place and a file. Even games use the first start, odd games the second.
    const std::string starts[] = {Notation::kStartFEN, "3k5/9/2P1P4/2P1P4/2P6/9/9/9/9/4K4 r"};
    int positions = 0;
    for (int game = 0; game < 12; ++game) {
        FastBoard board = boardOf(starts[game % 2]);
        for (int ply = 0; ply < 150; ++ply) {
            FastBoard::MoveList list;
            board.legalMoves(list);
            if (list.size == 0) break;
            ++positions;
            for (const Style style : {Style::Wxf, Style::Chinese, Style::Vietnamese}) {
                // A fresh set for each style, since two styles may well share a text; only a
                // repeat within one style is ambiguous.
                std::set<std::string> seen;
                for (int i = 0; i < list.size; ++i) {
                    const std::string text = MoveNotation::write(board, list.moves[i], style);
                    ASSERT_TRUE(seen.insert(text).second) << text << " twice in " << board.fen();
                    FastBoard::Move got;
                    std::string error;
                    ASSERT_TRUE(MoveNotation::read(board, text, style, got, error)) << text << ": " << error;
                    ASSERT_EQ(got.from, list.moves[i].from) << text << " in " << board.fen();
                    ASSERT_EQ(got.to, list.moves[i].to) << text << " in " << board.fen();
                }
            }
            // The move is made only after all three styles are checked, because the list and the
            // texts belong to the position before it.
            board.make(list.moves[rng() % list.size]);
        }
    }
    // At most 12 games of 150 plies give 1800 positions. The floor keeps the test from passing
    // when games end almost at once.
    EXPECT_GT(positions, 500);
}

} // namespace
