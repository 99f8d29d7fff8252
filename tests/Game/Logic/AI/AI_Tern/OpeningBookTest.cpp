/*
 * Feeds small files to the opening book and checks which moves it offers, what it reports and what
 * it skips. A book line is a position text, a colon and moves separated by blanks. The fixture
 * writes the file, reads it with standard error captured, and then draws repeatedly, since one
 * call of getMove returns just one candidate.
 */
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace tern;

namespace {

const std::string START = Board::START_FEN;
// The start position after h2e2, with black to move.
const std::string AFTER_CANNON = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b";

class TernOpeningBook : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    // Reads `content` as a book; what the reader wrote on standard error goes to `errors`.
    OpeningBook read(const std::string& content) {
        dir.write("book.dat", content);
        // Capturing starts before the book is constructed, because the constructor reads the file
        // and reports bad lines.
        testing::internal::CaptureStderr();
        OpeningBook book(dir.file("book.dat"));
        errors = testing::internal::GetCapturedStderr();
        return book;
    }

    // Every candidate the book returns for `fen` over many draws.
    static std::set<uint16_t> drawn(const OpeningBook& book, const std::string& fen) {
        Board board(fen);
        std::set<uint16_t> seen;
        // Enough draws that, if two candidates are drawn evenly, missing one is practically
        // impossible.
        for (int i = 0; i < 200; ++i)
            seen.insert(book.getMove(board));
        return seen;
    }

    static uint16_t packed(const char* text) {
        const Move m{std::string(text)};
        // The start square goes in the high byte and the target in the low one: h2e2 is 70 to 67,
        // so 70 * 256 + 67 = 17987. The value 0 would be squares 0 and 0, which is why it can
        // stand for no move.
        return static_cast<uint16_t>(m.from * 256 + m.to);
    }

    testsupport::TempDir dir;
    std::string errors;
};

TEST_F(TernOpeningBook, FirstLineOfAPositionWins) {
    // The later line for the start position is dropped, not merged: a3a4 is never drawn and the
    // size stays 2.
    const auto book = read(START + ": h2e2 b0c2\n" + START + ": a3a4\n" + AFTER_CANNON + ": h9g7\n");
    EXPECT_EQ(book.size(), 2u);
    EXPECT_EQ(drawn(book, START), (std::set<uint16_t>{packed("h2e2"), packed("b0c2")}));
    EXPECT_EQ(drawn(book, AFTER_CANNON), (std::set<uint16_t>{packed("h9g7")}));
    EXPECT_EQ(errors, "");
}

TEST_F(TernOpeningBook, PositionsWithoutCandidatesOrUnknownGiveNoMove) {
    // Both positions count as entries although one lists no moves and the other only unreadable
    // ones.
    const auto book = read(START + ":\n" + AFTER_CANNON + ": zz99 e3e\n");
    EXPECT_EQ(book.size(), 2u);
    EXPECT_EQ(drawn(book, START), std::set<uint16_t>{0});
    EXPECT_EQ(drawn(book, AFTER_CANNON), std::set<uint16_t>{0});
    EXPECT_EQ(drawn(book, "4k4/9/9/9/9/9/9/9/9/3K5 b"), std::set<uint16_t>{0});
}

TEST_F(TernOpeningBook, BadLinesAreReportedAndReadingGoesOn) {
    // The 300 blanks push the line past MAX_LINE, while its content would otherwise be a good
    // entry.
    const std::string longLine = START + ":" + std::string(300, ' ') + "h2e2";
    const auto book = read("no colon here\n" + longLine + "\n" + AFTER_CANNON + ": h9g7 a9a9\r\n" + START +
                           ": b2e2\n" + START + ": c3c4");
    EXPECT_EQ(errors, "Illegal book entry at line 1\nIllegal book entry at line 2\n");
    EXPECT_EQ(drawn(book, AFTER_CANNON), (std::set<uint16_t>{packed("h9g7")})); // a9a9 is squares 0, 0
    // The long line was skipped, so the b2e2 line is the first for the start position;
    // the last line has no newline and is not read.
    EXPECT_EQ(drawn(book, START), (std::set<uint16_t>{packed("b2e2")}));
}

TEST_F(TernOpeningBook, MissingFileLeavesTheBookEmpty) {
    testing::internal::CaptureStderr();
    OpeningBook book(dir.file("nothing-here.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open " + dir.file("nothing-here.dat") + "\n");
    EXPECT_TRUE(book.empty());
    Board board;
    EXPECT_EQ(book.getMove(board), 0);
}

TEST_F(TernOpeningBook, LineOfExactlyTheLimitIsRead) {
    std::string line = START + ":";
    // Each repeat adds 5 characters, and the loop stops before the limit would be passed. At most
    // 4 blanks then fill the line up, so the limit is met exactly, not counting the newline.
    while (line.size() + 5 <= OpeningBook::MAX_LINE)
        line += " h2e2";
    line.append(OpeningBook::MAX_LINE - line.size(), ' ');
    ASSERT_EQ(line.size(), OpeningBook::MAX_LINE);
    const auto book = read(line + "\n");
    EXPECT_EQ(errors, "");
    EXPECT_EQ(drawn(book, START), (std::set<uint16_t>{packed("h2e2")}));
}

} // namespace
