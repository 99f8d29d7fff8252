// Game records as xiangqi PGN: the text the writer gives, records read back to the same
// moves and positions, records as published (full-width forms, numbers, comments,
// variations, Chinese moves), and the reader's errors naming the line and the move.
#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/Game/Logic/PgnWriter.h"

#include "Classes/Game/Logic/MoveNotation.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Five plies make the last pair incomplete, and the quotes in Black's name need escaping in a tag.
// Other tests reuse these tags with different moves.
GameRecord shortGame() {
    GameRecord r;
    r.setTag("Event", "Quorlin");
    r.setTag("Date", "2027.01.02");
    r.setTag("Red", "Player");
    r.setTag("Black", "Boss \"Tiger\"");
    r.moves = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"};
    r.result = GameRecord::kRedWins;
    return r;
}

// The expected text fixes the order of the tags, the escaped quotes, and the ply count of 5 for
// three numbered moves, the last without a black reply.
TEST(PgnWriter, WritesTagsNumberedWxfMovesAndResult) {
    EXPECT_EQ(PgnWriter::write(shortGame(), PgnWriter::MoveForm::Wxf),
              "[Game \"Chinese Chess\"]\n"
              "[Event \"Quorlin\"]\n"
              "[Date \"2027.01.02\"]\n"
              "[Red \"Player\"]\n"
              "[Black \"Boss \\\"Tiger\\\"\"]\n"
              "[Result \"1-0\"]\n"
              "[Format \"WXF\"]\n"
              "[PlyCount \"5\"]\n"
              "\n"
              "1. C2.5 H8+7 2. H2+3 R9.8 3. R1.2 1-0\n");
    const std::string coords = PgnWriter::write(shortGame(), PgnWriter::MoveForm::Coordinates);
    // The Format tag is written for WXF but not for coordinates.
    EXPECT_EQ(coords.find("[Format"), std::string::npos) << coords;
    // The first blank line separates the tags from the moves, so this compares the move text
    // alone.
    EXPECT_EQ(coords.substr(coords.find("\n\n")), "\n\n1. h2e2 h9g7 2. h0g2 i9h9 3. i0h0 1-0\n");
}

// Black moves first, so number 1 has dots in red's place and red's first move gets number 2. The
// king leaves d0, file 6 counted from red's right, hence K6+1. The unset date is written with
// question marks and the unset result as a star.
TEST(PgnWriter, GameFromAPositionCarriesItsFenAndBlacksFirstNumber) {
    GameRecord r;
    r.fen = "5k3/1r7/9/9/9/9/1r7/9/9/3K5 b";
    r.moves = {"b3b0", "d0d1"};
    const std::string text = PgnWriter::write(r, PgnWriter::MoveForm::Wxf);
    EXPECT_NE(text.find("[FEN \"5k3/1r7/9/9/9/9/1r7/9/9/3K5 b\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Date \"????.??.??\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n1. ... +R+3 2. K6+1 *\n"), std::string::npos) << text;
}

TEST(PgnWriter, LongGamesWrapAtSeventyNineColumns) {
    GameRecord r;
    FastBoard board;
    // The record's own fen stays empty, which means the standard start, so the board has to begin
    // there for the moves to match.
    board.load(Notation::kStartFEN);
    std::mt19937 rng(7);
    for (int ply = 0; ply < 120; ++ply) {
        FastBoard::MoveList list;
        board.legalMoves(list);
        if (list.size == 0) break;
        const auto m = list.moves[rng() % list.size];
        r.moves.push_back(Notation::moveText(m.from, m.to));
        board.make(m);
    }
    const std::string text = PgnWriter::write(r, PgnWriter::MoveForm::Wxf);
    size_t start = 0, lines = 0;
    while (start < text.size()) {
        // Each line is measured without its newline. The walk relies on the text ending in a
        // newline, as the writer's output in the first test does.
        const size_t end = text.find('\n', start);
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
        start = end + 1;
        ++lines;
    }
    // Without a minimum, a game that stopped early would pass without any wrapping having been
    // tested.
    EXPECT_GT(lines, 12u);
}

// Random games (some from a set position with black to move), written in both forms,
// read back to the same tags, start, moves, result and final position.
TEST(PgnRoundTrip, RecordsReadBackToTheSameMovesAndPositions) {
    std::mt19937 rng(20270102);
    // The empty string stands for the standard start; startFen supplies the position to load for
    // it.
    const std::string starts[] = {"", "3k5/9/2P1P4/2P1P4/2P6/4c4/9/9/4A4/5K3 b"};
    // Results are handed out by game index and need not fit the final position; only their passage
    // through the text is tested.
    const char* results[] = {GameRecord::kRedWins, GameRecord::kBlackWins, GameRecord::kDraw,
                             GameRecord::kUnfinished};
    for (int game = 0; game < 8; ++game) {
        GameRecord r = shortGame();
        // The tags of the short game are kept while its moves are replaced, since they would not
        // fit the second start.
        r.moves.clear();
        r.fen = starts[game % 2];
        r.result = results[game % 4];
        // Brackets, semicolons and braces mark tags and comments elsewhere in a record, but inside
        // a quoted value they have to come back unchanged.
        r.setTag("Site", "a [bracketed] site; with {braces}");
        FastBoard board;
        ASSERT_TRUE(board.load(r.startFen()));
        // The limit grows from 100 plies in the first game to 240 in the eighth.
        for (int ply = 0; ply < 100 + game * 20; ++ply) {
            FastBoard::MoveList list;
            board.legalMoves(list);
            if (list.size == 0) break;
            const auto m = list.moves[rng() % list.size];
            r.moves.push_back(Notation::moveText(m.from, m.to));
            board.make(m);
        }
        for (const auto form : {PgnWriter::MoveForm::Wxf, PgnWriter::MoveForm::Coordinates}) {
            const std::string text = PgnWriter::write(r, form);
            GameRecord back;
            std::string error;
            ASSERT_TRUE(PgnReader::read(text, back, error)) << error << "\n" << text;
            EXPECT_EQ(back.moves, r.moves);
            EXPECT_EQ(back.fen, r.fen);
            EXPECT_EQ(back.result, r.result);
            for (const char* name : {"Event", "Date", "Red", "Black", "Site"})
                EXPECT_EQ(back.tag(name), r.tag(name)) << name;
            FastBoard end;
            // Replaying the moves that were read has to reach the position the original game ended
            // on, which also shows that the start position was restored.
            ASSERT_TRUE(back.positionAfter(back.moves.size(), end, error)) << error;
            EXPECT_EQ(end.fen(), board.fen());
        }
    }
}

TEST(PgnReader, ReadsRecordsAsPublished) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> moves;
        std::string result;
    };
    // Without a Format tag, WXF, Chinese and coordinate moves are all recognised. 37.6 looks like
    // move number 37 but is the third pawn of file 7 moving to file 6, c5d5. That leaves two pawns
    // there, so the next one is +7.8, the front pawn from c7 to b7. The result comes from the end
    // of the moves, then from the Result tag, and is a star when neither gives one.
    const Case cases[] = {
        {"WXF with comments, variations, glyphs and annotations",
         "[Game \"Chinese Chess\"]\n[Result \"0-1\"]\n\n"
         "1. C2.5 {the central cannon} H8+7 (1... C8.5 2. H2+3 {nested} (2. C8.5)) 2. H2+3! $1\n"
         "; a line comment\n2... R9.8?! 0-1\n",
         {"h2e2", "h9g7", "h0g2", "i9h9"},
         "0-1"},
        {"full-width letters, digits and numbers",
         "\xEF\xBB\xBF[Result \"*\"]\n１．Ｃ２．５　Ｈ８＋７　２．Ｈ２＋３\n",
         {"h2e2", "h9g7", "h0g2"},
         "*"},
        {"Chinese moves with numbers",
         "1. 炮二平五 馬８進７\n2. 傌二進三 车9平8 1/2-1/2\n",
         {"h2e2", "h9g7", "h0g2", "i9h9"},
         "1/2-1/2"},
        {"ICCS coordinates and a move number stuck to its move",
         "1.H2-E2 H9-G7 2.h0g2 *",
         {"h2e2", "h9g7", "h0g2"},
         "*"},
        {"Vietnamese when the format says so",
         "[Format \"Vietnamese\"]\n1. P2-5 M8.7 2. M2.3\n",
         {"h2e2", "h9g7", "h0g2"},
         "*"},
        {"a pawn named by place and file moving sideways is no move number",
         "[FEN \"3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4 r\"]\n1. +7.8 K4+1 2. -P.4\n",
         {"c6b6", "d9d8", "g5f5"},
         "*"},
        {"the same with three pawns on file 7 and two on file 3",
         "[FEN \"3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4 r\"]\n1. 37.6 K4+1 2. +7.8 K4-1\n",
         {"c5d5", "d9d8", "c7b7", "d8d9"},
         "*"},
        {"the result tag stands when the moves end without one",
         "[Result \"1-0\"]\n1. C2.5\n",
         {"h2e2"},
         "1-0"},
        {"the next game's tags end the first",
         "1. C2.5 H8+7\n\n[Event \"second\"]\n1. C8.5\n",
         {"h2e2", "h9g7"},
         "*"},
    };
    for (const auto& c : cases) {
        GameRecord r;
        std::string error;
        ASSERT_TRUE(PgnReader::read(c.text, r, error)) << c.what << ": " << error;
        EXPECT_EQ(r.moves, c.moves) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
    }
}

TEST(PgnReader, ErrorsNameTheLineAndTheMove) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[Game \"Chinese Chess\"]\n\n1. C2.5 H8+7\n2. H2+4 R9.8\n",
         "line 4: move 2 (red): no legal move is written 'H2+4'"},
        {"1. C2.5 H8+7\n2. H2+3 {a\ncomment} h0g2\n", "line 3: move 2 (black): 'h0g2' is not a legal move"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/4K5 r\"]\n",
         "line 2: bad FEN: the board needs ten ranks of nine points"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/9 r\"]\n1. K5+1",
         "line 2: bad FEN: a side has no king or too many pieces of a kind"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/3KR4 r\"]\n", "line 2: bad FEN: the side not to move is in check"},
        {"[FEN \"9/9/9/9/4k4/9/9/9/9/4K4 r\"]\n", "line 2: bad FEN: a king stands outside its palace"},
        {"[Event \"open\n1. C2.5", "line 1: the value of tag Event is not closed"},
        {"[Event \"x\" 1. C2.5", "line 1: tag Event is not closed with ']'"},
        {"[ \"x\"]", "line 1: a tag needs a name and a quoted value"},
        {std::string(PgnReader::kMaxText + 1, ' '), "a record of 1048577 bytes is larger than 1048576"},
    };
    for (const auto& c : cases) {
        GameRecord r;
        // The record starts with a marker move, so a reader that filled it before finding the
        // error would be noticed.
        r.moves = {"kept"};
        std::string error;
        // The message is cut to 80 characters because the oversized case is more than a megabyte
        // of spaces.
        EXPECT_FALSE(PgnReader::read(c.text, r, error)) << c.text.substr(0, 80);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(r.moves, std::vector<std::string>{"kept"}) << "a failed read leaves the record alone";
    }
}

TEST(GameRecord, PositionAfterStopsAtTheFirstUnplayableMove) {
    GameRecord r;
    // After h2e2 the cannon has two pawns, on e3 and e6, between it and the king on e9, and a
    // capture needs exactly one piece to jump.
    r.moves = {"h2e2", "h9g7", "e2e9"};
    FastBoard board;
    std::string error;
    // Asking for two moves succeeds although the third is unplayable, as moves beyond the count
    // are not judged. The error below numbers single moves from 1, unlike the PGN reader, which
    // numbers pairs and names the side.
    ASSERT_TRUE(r.positionAfter(2, board, error)) << error;
    EXPECT_EQ(board.fen(), "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR r");
    EXPECT_FALSE(r.positionAfter(3, board, error));
    EXPECT_EQ(error, "move 3: 'e2e9' is not a legal move");
}

} // namespace
