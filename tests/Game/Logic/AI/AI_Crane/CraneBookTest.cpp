// The opening book: weighted picks, mirrored hits, refusal of illegal records and of
// moves into a third repetition, unusable book files, and the committed BOOK.DAT.
#include "Classes/Game/Logic/Notation.h"
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

using namespace cranetest;

namespace {

// Writes small books of 8-byte records into a temporary directory, loads them into the Crane
// engine, and checks which move it plays and whether it searched, a node count of 0 meaning a book
// hit. The book path, the loaded table and the on/off switch are global to the engine, so start()
// installs them for a test and TearDown() resets them. Tests take a position's lock first and call
// start() afterwards, because both work on the same engine position. The last tests compare the
// committed book with the repertoire text and run the command-line tool.
const char* const kStart = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

// Move and weight are plain ints here but are narrowed to 16 bits when encoded, so a weight must
// not exceed 65535.
struct Record {
    uint32_t lock;
    int move;
    int weight;
};

// Sorts its own copy by lock, because the loader gives no book for a file out of order. Records
// with equal locks may end up in any order among themselves.
std::string bookBytes(std::vector<Record> records) {
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return a.lock < b.lock; });
    std::string bytes;
    for (const auto& r : records) {
        uint8_t raw[8];
        Crane::EncodeBookEntry(
            Crane::BookEntry{r.lock, static_cast<uint16_t>(r.move), static_cast<uint16_t>(r.weight)}, raw);
        bytes.append(reinterpret_cast<const char*>(raw), 8);
    }
    return bytes;
}

class CraneBook : public ::testing::Test {
protected:
    void TearDown() override {
        // Leave no book behind for the other tests.
        dir.write("empty.dat", "");
        // An empty file is needed to clear the table: loading a missing path would keep the last
        // book.
        Crane::SetBookPath(dir.file("empty.dat"));
        Crane::LoadBook();
        // Only the path goes back to its usual value. Nothing is loaded here, so the table stays
        // empty until the next load.
        Crane::SetBookPath("res/BOOK.DAT");
        Crane::set_use_book(true);
    }

    // Installs a book, sets up `fen` after `moves`, with the book on.
    void start(const std::string& bytes, const std::string& fen, const std::vector<std::string>& moves = {}) {
        dir.write("book.dat", bytes);
        Crane::SetBookPath(dir.file("book.dat"));
        setUp(fen, 3);
        for (const auto& m : moves)
            ASSERT_TRUE(play(m)) << m;
        Crane::set_use_book(true);
    }

    // Replaces the engine's current position to read the lock, so call it before start(), not
    // between start() and searchMove().
    static uint32_t lockAfter(const std::string& fen, const std::vector<std::string>& moves) {
        setUp(fen);
        for (const auto& m : moves)
            play(m);
        return Crane::position().zobrist.lock1;
    }

    // The engine makes the move it generates, so it is taken back at once. That lets a test ask
    // again from the same position with another seed. A result that is not four digits, such as
    // the empty text for no legal move, is returned unchanged.
    static std::string searchMove() {
        const std::string digits = Crane::generate_move();
        Crane::on_human_un_move();
        if (digits.size() != 4) return digits;
        return Notation::moveTextOfDigits(digits);
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(CraneBook, PlaysABookMoveWithoutSearching) {
    const uint32_t lock = lockAfter(kStart, {});
    start(bookBytes({{lock, engineMove("a0a1"), 5}}), kStart);
    EXPECT_EQ(Crane::BookSize(), 1);
    EXPECT_EQ(searchMove(), "a0a1");
    EXPECT_EQ(Crane::searched_nodes(), 0u);
}

TEST_F(CraneBook, PicksByWeightAndNeverAZeroWeight) {
    const uint32_t lock = lockAfter(kStart, {});
    start(bookBytes(
              {{lock, engineMove("a0a1"), 0}, {lock, engineMove("i0i1"), 3}, {lock, engineMove("h2e2"), 1}}),
          kStart);
    std::map<std::string, int> picks;
    // Weights 0, 3 and 1 should give about 150 picks of i0i1 and 50 of h2e2 over 200 seeds. The
    // bound of 20 below leaves wide room for chance, while the exact sum of 200 rules out any
    // other move.
    for (int seed = 0; seed < 200; ++seed) {
        srand48(seed);
        ++picks[searchMove()];
    }
    EXPECT_EQ(picks.count("a0a1"), 0u);
    EXPECT_EQ(picks["i0i1"] + picks["h2e2"], 200);
    EXPECT_GT(picks["i0i1"], picks["h2e2"]);
    EXPECT_GT(picks["h2e2"], 20);
}

TEST_F(CraneBook, IllegalRecordsAreNeverPlayed) {
    const uint32_t lock = lockAfter(kStart, {});
    // A rook moving diagonally, a cannon jumping to an empty point, a king stepping two
    // points, a cannon taking its own horse, a move of the opponent's piece.
    const int diagonal = engineMove("a0b1");
    // The five illegal records weigh 300000 together against 1 for a0a1, so if even one of them
    // could be drawn, 20 seeds would almost surely show it.
    start(bookBytes({{lock, diagonal, 60000},
                     {lock, engineMove("h2h8"), 60000},
                     {lock, engineMove("e0e2"), 60000},
                     {lock, engineMove("b2b0"), 60000},
                     {lock, engineMove("h9g7"), 60000},
                     {lock, engineMove("a0a1"), 1}}),
          kStart);
    for (int seed = 0; seed < 20; ++seed) {
        srand48(seed);
        EXPECT_EQ(searchMove(), "a0a1");
    }
    // With only illegal records the engine searches instead.
    start(bookBytes({{lock, diagonal, 100}}), kStart);
    const std::string move = searchMove();
    // searchMove() has taken the move back, so this is the start position again and its legal
    // moves are the right set to compare with.
    Crane::PositionStruct pos = Crane::position();
    EXPECT_EQ(legalMoves(pos).count(move), 1u) << move;
    EXPECT_GT(Crane::searched_nodes(), 0u);
}

TEST_F(CraneBook, AMirroredPositionGivesTheMirroredBackMove) {
    // After h2e2 only the mirror image (b2e2) is in the book, with the reply b9c7 there.
    const uint32_t mirroredLock = lockAfter(kStart, {"b2e2"});
    start(bookBytes({{mirroredLock, engineMove("b9c7"), 10}}), kStart, {"h2e2"});
    EXPECT_EQ(searchMove(), "h9g7");
    EXPECT_EQ(Crane::searched_nodes(), 0u);
}

TEST_F(CraneBook, AMoveIntoAThirdRepetitionIsDroppedForASearch) {
    // The book answers g7h9 after h0g2 h9g7 g2h0, returning to the start position.
    const std::vector<std::string> shuffle = {"h0g2", "h9g7", "g2h0", "g7h9"};
    // The lock belongs to the position before g7h9, the point at which the book is asked.
    const uint32_t lock = lockAfter(kStart, {"h0g2", "h9g7", "g2h0"});
    const std::string bytes = bookBytes({{lock, engineMove("g7h9"), 10}});
    struct Case {
        int cycles; // complete shuffles before h0g2 h9g7 g2h0
        bool fromBook;
    };
    // With 0 cycles g7h9 brings the start position up for the second time, with 1 for the third
    // and with 2 for the fourth. The fourth occurrence is the third repetition, so only that case
    // must search.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        std::vector<std::string> moves;
        for (int i = 0; i < c.cycles; ++i)
            moves.insert(moves.end(), shuffle.begin(), shuffle.end());
        moves.insert(moves.end(), {"h0g2", "h9g7", "g2h0"});
        start(bytes, kStart, moves);
        // The move is ignored, since only the node count tells a book answer from a search.
        searchMove();
        EXPECT_EQ(Crane::searched_nodes() == 0, c.fromBook) << c.cycles << " cycles";
    }
}

TEST_F(CraneBook, UnusableFilesGiveNoBookAndAMissingFileKeepsTheLastOne) {
    const uint32_t lock = lockAfter(kStart, {});
    const std::string good = bookBytes({{lock, engineMove("a0a1"), 5}, {lock + 1, engineMove("a0a1"), 5}});
    struct Case {
        std::string bytes;
        int size;
    };
    // Swapping the two 8-byte records puts lock + 1 ahead of lock, which breaks the ascending
    // order.
    std::string unsorted = good.substr(8, 8) + good.substr(0, 8);
    const Case cases[] = {
        {good, 2},
        {good.substr(0, 7), 0},  // shorter than one record
        {good.substr(0, 12), 1}, // a whole record and a piece
        {unsorted, 0},
        {"", 0},
    };
    // The good book comes first, so the 0 expected from the next case also shows that an unusable
    // file clears the table instead of keeping the old records.
    for (const auto& c : cases) {
        dir.write("case.dat", c.bytes);
        Crane::SetBookPath(dir.file("case.dat"));
        Crane::LoadBook();
        EXPECT_EQ(Crane::BookSize(), c.size) << c.bytes.size() << " bytes";
    }
    // A file longer than the book table: only the table's capacity is read.
    std::vector<Record> many;
    // The locks count up from 0, so the file is in order and only its length, ten records too
    // many, is being tested.
    for (uint32_t i = 0; i < Crane::MAX_BOOK_SIZE + 10; ++i)
        many.push_back({i, engineMove("a0a1"), 1});
    dir.write("case.dat", bookBytes(many));
    Crane::LoadBook();
    EXPECT_EQ(Crane::BookSize(), Crane::MAX_BOOK_SIZE);

    dir.write("case.dat", good);
    Crane::LoadBook();
    // The two records loaded just before must survive, unlike with an empty file, which leaves
    // none.
    Crane::SetBookPath(dir.file("missing.dat"));
    Crane::LoadBook();
    EXPECT_EQ(Crane::BookSize(), 2);
}

namespace {

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Every record of the committed book is a (position, move) of the repertoire with the
// largest weight of the lines through it, and every such pair is in the book; the
// repertoire holds at least 300 positions.
TEST_F(CraneBook, CommittedBookMatchesTheRepertoire) {
    std::ifstream in(std::string(QUORLIN_SOURCE_DIR) + "/tools/book/repertoire.txt");
    ASSERT_TRUE(in);
    std::map<std::pair<uint32_t, int>, int> expected;
    std::set<uint32_t> positions;
    for (std::string line; std::getline(in, line);) {
        // Cuts a comment off. Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        if (w.empty()) continue;
        const int weight = std::stoi(w.back());
        setUp(kStart);
        // The last word is the weight, so the loop stops one short of it.
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            // Read before the move is played, because a record pairs a move with the position it
            // is played from.
            const uint32_t lock = Crane::position().zobrist.lock1;
            ASSERT_TRUE(play(w[i])) << line;
            positions.insert(lock);
            // A new pair starts at 0, so the first weight is taken. If lines of weight 5 and 10
            // share a move, 10 stays.
            int& best = expected[{lock, engineMove(w[i])}];
            best = std::max(best, weight);
        }
    }
    EXPECT_GE(positions.size(), 300u);

    const std::string bytes = readFile(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/BOOK.DAT");
    // Together with the map comparison at the end this also excludes duplicates: a repeated pair
    // would collapse in the map and leave it smaller than expected.
    ASSERT_EQ(bytes.size(), expected.size() * 8);
    std::map<std::pair<uint32_t, int>, int> found;
    uint32_t previous = 0;
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const auto entry = Crane::DecodeBookEntry(reinterpret_cast<const uint8_t*>(bytes.data() + i));
        // Equal neighbours are allowed, as one position may have several moves.
        EXPECT_GE(entry.lock, previous);
        previous = entry.lock;
        found[{entry.lock, entry.move}] = entry.weight;
    }
    EXPECT_EQ(found, expected);
}

TEST_F(CraneBook, TheBookCommandRebuildsTheCommittedBook) {
    const auto result = testsupport::runTool(QUORLIN_TOOL_PATH, {"book", "--out", dir.file("BOOK.DAT")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Stricter than comparing maps: records that share a lock must also come in the same order.
    EXPECT_EQ(readFile(dir.file("BOOK.DAT")),
              readFile(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/BOOK.DAT"));
}

TEST_F(CraneBook, TheBookCommandRefusesABadRepertoire) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule: a horse moving straight, no weight at the end, a file letter off
    // the board, and a weight with no moves. The first also checks that lines are counted from 1.
    const Case cases[] = {
        {"h2e2 h9g7 10\nh2e2 h9h7 10\n", "line 2: illegal move h9h7"},
        {"h2e2 h9g7\n", "weight"},
        {"h2e2 z9g7 10\n", "not a move string"},
        {"10\n", "at least one move"},
    };
    for (const auto& c : cases) {
        dir.write("rep.txt", c.text);
        const auto result = testsupport::runTool(
            QUORLIN_TOOL_PATH, {"book", "--repertoire", dir.file("rep.txt"), "--out", dir.file("out.dat")});
        EXPECT_EQ(result.exitCode, 2) << c.text;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

TEST_F(CraneBook, TheBookCommandRefusesAnEmptyEndlessOrMissingRepertoireAndNeedsOut) {
    dir.write("empty.txt", "");
    dir.write("comments.txt", "# no line of play\n\n");
    dir.write("big.txt", std::string((1u << 20) + 1, '#'));
    dir.write("rep.txt", "h2e2 h9g7 10\n");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--repertoire", dir.file("empty.txt")}, "no line of play"},
        {{"--repertoire", dir.file("comments.txt")}, "no line of play"},
        {{"--repertoire", dir.path()}, "not a file"},
        {{"--repertoire", "/dev/zero"}, "not a file"},
        {{"--repertoire", dir.file("big.txt")}, "larger than 1048576 bytes"},
        {{"--repertoire", dir.file("missing.txt")}, "cannot read"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"book"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", dir.file("out.dat")});
        const auto result = testsupport::runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(result.exitCode, 2) << c.args[1];
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat"))) << c.args[1];
    }
    for (const bool tern : {false, true}) {
        std::vector<std::string> args = {"book", "--repertoire", dir.file("rep.txt")};
        if (tern) args.push_back("--tern");
        const auto result = testsupport::runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(result.exitCode, 2) << tern;
        EXPECT_NE(result.err.find("book: --out is required"), std::string::npos) << result.err;
    }
}

TEST_F(CraneBook, TheUciLoopPlaysFromTheCommittedBook) {
    // Every pick from the start position is one of the repertoire's first moves, found
    // without a search.
    std::set<std::string> firstMoves;
    std::ifstream in(std::string(QUORLIN_SOURCE_DIR) + "/tools/book/repertoire.txt");
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (words >> first) firstMoves.insert(first);
    }
    for (int seed = 1; seed <= 6; ++seed) {
        const std::string script =
            "setoption name Seed value " + std::to_string(seed) + "\nposition startpos\ngo depth 6\nquit\n";
        // The shell takes the word after the command as $0, here the tool's path, and the next as
        // $1, the script. Printing through '%s' passes the script on unchanged.
        const auto r = testsupport::runTool(
            "/bin/sh", {"-c", "printf '%s' \"$1\" | \"$0\" uci --engine crane", QUORLIN_TOOL_PATH, script});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const size_t at = r.out.find("bestmove ");
        ASSERT_NE(at, std::string::npos) << r.out;
        // The move text is the four characters after "bestmove ", which is nine long.
        EXPECT_EQ(firstMoves.count(r.out.substr(at + 9, 4)), 1u) << r.out;
        EXPECT_NE(r.out.find(" nodes 0\n"), std::string::npos) << r.out;
    }
}
