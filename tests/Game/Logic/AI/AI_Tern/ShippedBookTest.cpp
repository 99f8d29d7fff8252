// The book shipped in Resources: every entry is a readable position with legal candidates,
// and it follows every line of the opening repertoire it is made from (so it is not stale).
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace tern;

namespace {

// Checks the shipped book against the rules and against the repertoire text. readEntries turns the
// book into a map from position text to candidate moves, and both tests start from it. One test
// judges each entry with Board and Lawyer and compares the number of entries with what OpeningBook
// loads; the other replays the repertoire and looks up each position before playing its move.
const std::string kBook = std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/book_tern.dat";
const std::string kRepertoire = std::string(QUORLIN_SOURCE_DIR) + "/tools/book/repertoire.txt";

std::map<std::string, std::vector<std::string>> readEntries() {
    std::map<std::string, std::vector<std::string>> entries;
    std::ifstream in(kBook);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(':');
        // ASSERT cannot be used in a function that returns a value, so a line without a colon is
        // reported here and then skipped.
        EXPECT_NE(colon, std::string::npos) << line;
        if (colon == std::string::npos) continue;
        std::istringstream words(line.substr(colon + 1));
        // The entry is created even when no move follows the colon, so the test can still catch a
        // position without candidates.
        auto& moves = entries[line.substr(0, colon)];
        for (std::string word; words >> word;)
            moves.push_back(word);
    }
    return entries;
}

TEST(TernShippedBook, EveryEntryIsALegalPositionWithLegalMoves) {
    const auto entries = readEntries();
    ASSERT_FALSE(entries.empty());
    size_t lines = 0;
    for (const auto& [position, moves] : entries) {
        SCOPED_TRACE(position);
        Board board(position);
        ASSERT_TRUE(board.isValid());
        EXPECT_EQ(board.getPosition(), position); // looked up by exactly this text
        EXPECT_FALSE(moves.empty());
        Lawyer lawyer(board);
        for (const auto& text : moves)
            EXPECT_TRUE(lawyer.legalMove(Move(text))) << text;
        ++lines;
    }
    OpeningBook book(kBook);
    EXPECT_EQ(book.size(), lines); // nothing skipped, no position twice
    Board start;
    EXPECT_NE(book.getMove(start), 0);
}

TEST(TernShippedBook, FollowsEveryRepertoireLine) {
    const auto entries = readEntries();
    std::ifstream in(kRepertoire);
    ASSERT_TRUE(in) << kRepertoire;
    int lineNumber = 0;
    int played = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Without a '#' find returns npos, and substr then keeps the whole line.
        const std::string text = line.substr(0, line.find('#'));
        std::istringstream words(text);
        std::vector<std::string> moves;
        for (std::string word; words >> word;)
            moves.push_back(word);
        // A usable line has at least one move and a weight; blank lines and pure comments drop out
        // here.
        if (moves.size() < 2) continue;
        moves.pop_back(); // the weight
        Board board;
        for (const auto& move : moves) {
            SCOPED_TRACE("repertoire line " + std::to_string(lineNumber) + " move " + move);
            const auto entry = entries.find(board.getPosition());
            ASSERT_NE(entry, entries.end());
            EXPECT_NE(std::find(entry->second.begin(), entry->second.end(), move), entry->second.end());
            // The move is played after the lookup, so the next pass looks up the position it leads
            // to.
            ASSERT_TRUE(board.makeMove(Move(move)));
            ++played;
        }
    }
    // An empty repertoire would otherwise pass without checking anything.
    EXPECT_GT(played, 0);
}

} // namespace
