// quorlin-tool with the Tern engine, run as a program: bench and the book writer.
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Runs the command-line tool as a separate process and judges its exit code, its output and the
// files it writes. The uci helper puts commands into a file, feeds them to the tool through a
// shell and returns the output lines, from which bestMoves picks the answers. Tests replay the
// same position on a Board of their own and let Lawyer decide whether an answer is legal. Files
// are read in binary, so book comparisons are byte for byte.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(TernTool, AFixedDepthSearchVisitsTheSameNodesInEveryRun) {
    // Two runs in different seconds of the clock: the hash keys must not come from it.
    const std::string script =
        "setoption name Book value false\nposition fen "
        "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b\ngo depth 6\nquit\n";
    // With sh -c, the arguments after the command text become $0 and $1, here the tool and the
    // script. Quoting them keeps spaces and line breaks intact, and the sleep of 1.1 seconds puts
    // the two runs into different clock seconds.
    const auto r = testsupport::runTool("/bin/sh", {"-c",
                                                    "printf '%s' \"$1\" | \"$0\" uci --engine tern; sleep "
                                                    "1.1; printf '%s' \"$1\" | \"$0\" uci --engine tern",
                                                    QUORLIN_TOOL_PATH, script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> infos;
    for (const auto& line : testsupport::splitLines(r.out))
        if (line.rfind("info depth", 0) == 0) infos.push_back(line);
    // One such line is expected from each run; with any other number the comparison below would
    // not match run against run.
    ASSERT_EQ(infos.size(), 2u) << r.out;
    // Whole lines are compared, so everything the search reports in them has to repeat.
    EXPECT_EQ(infos[0], infos[1]);
}

TEST(TernTool, BenchSearchesEveryPosition) {
    const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, {"bench", "--engine", "tern", "--depth", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    unsigned long long sum = 0, total = 0;
    int positions = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "position") {
            std::string index, label;
            // Stays 0 if the line cannot be read in full, so a malformed line fails the check
            // below.
            unsigned long long nodes = 0;
            words >> index >> label >> nodes;
            EXPECT_GT(nodes, 0u) << line; // every position was read and searched
            sum += nodes;
            ++positions;
        } else if (word == "nodes") {
            words >> total;
        }
    }
    EXPECT_GT(positions, 0);
    // The tool prints its own total, which must equal the sum of the lines before it.
    EXPECT_EQ(total, sum);
}

TEST(TernTool, BookWriterRebuildsTheShippedBook) {
    testsupport::TempDir dir;
    // No repertoire is named, so the tool uses its default one. A change to that source or to the
    // writer fails here until the shipped book is rebuilt.
    const auto r =
        testsupport::runTool(QUORLIN_TOOL_PATH, {"book", "--tern", "--out", dir.file("book_tern.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("book_tern.dat")),
              slurp(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/book_tern.dat"));
}

TEST(TernTool, BookWriterRefusesAnIllegalLine) {
    testsupport::TempDir dir;
    dir.write("repertoire.txt", "h2e2 h9g7 10\nh2e2 a9a5 10\n");
    const auto r =
        testsupport::runTool(QUORLIN_TOOL_PATH, {"book", "--tern", "--repertoire", dir.file("repertoire.txt"),
                                                 "--out", dir.file("book_tern.dat")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

// Runs `quorlin-tool uci --engine tern` with `commands` as its input; returns its output lines.
std::vector<std::string> uci(const testsupport::TempDir& dir, const std::string& commands) {
    dir.write("commands.txt", commands);
    // The shell receives the tool as $0 and the command file as $1, which it connects to standard
    // input.
    const auto r = testsupport::runTool("/bin/sh", {"-c", std::string("\"$0\" uci --engine tern < \"$1\""),
                                                    QUORLIN_TOOL_PATH, dir.file("commands.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return testsupport::splitLines(r.out);
}

std::vector<std::string> bestMoves(const std::vector<std::string>& lines) {
    std::vector<std::string> moves;
    for (const auto& line : lines)
        if (line.rfind("bestmove ", 0) == 0) moves.push_back(line.substr(9));
    return moves;
}

TEST(TernTool, UciPlaysLegalMovesInThePositionsGiven) {
    testsupport::TempDir dir;
    const auto lines =
        uci(dir, "uci\nsetoption name Book value false\nposition startpos moves h2e2\ngo depth 2\n"
                 "setoption name search value negascout\n"
                 "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w\n"
                 "go depth 3\n"
                 "position fen 4k3R/R8/9/9/9/9/9/9/9/3K5 b\ngo depth 2\nquit\n");
    const auto moves = bestMoves(lines);
    // Three go commands were sent, so there must be three answers, in the same order.
    ASSERT_EQ(moves.size(), 3u);
    tern::Board afterCannon;
    afterCannon.makeMove(tern::Move("h2e2"));
    tern::Lawyer blackLawyer(afterCannon);
    EXPECT_TRUE(blackLawyer.legalMove(tern::Move(moves[0]))) << moves[0];
    // The second FEN spells the start position with other piece letters and w for red, so a new
    // Board can judge the answer.
    tern::Board start;
    tern::Lawyer redLawyer(start);
    EXPECT_TRUE(redLawyer.legalMove(tern::Move(moves[1]))) << moves[1];
    EXPECT_EQ(moves[2], "(none)"); // black is mated
}

TEST(TernTool, UciRefusesBadPositionsAndOptions) {
    testsupport::TempDir dir;
    const auto lines =
        uci(dir, "uci\nsetoption name Foo value 1\nsetoption name Level value x\n"
                 "position startpos moves a0a5\nposition startpos moves h2e2\ngo depth 1\nquit\n");
    int errors = 0;
    for (const auto& line : lines)
        if (line.find("error") != std::string::npos) ++errors;
    // One error each for the unknown option Foo, the Level that is not a number, and a0a5, where
    // red's rook is blocked by its own pawn on a3.
    EXPECT_EQ(errors, 3);
    const auto moves = bestMoves(lines);
    // A refused command must not produce a move, so the single go gives a single answer.
    ASSERT_EQ(moves.size(), 1u);
    tern::Board afterCannon; // the refused a0a5 left the position to the next command
    afterCannon.makeMove(tern::Move("h2e2"));
    tern::Lawyer lawyer(afterCannon);
    EXPECT_TRUE(lawyer.legalMove(tern::Move(moves[0]))) << moves[0];
}

} // namespace
