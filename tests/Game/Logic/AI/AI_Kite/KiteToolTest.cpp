/*
 * Runs the command-line tool as a child process and checks what it prints in UCI and bench mode
 * with the Kite engine. runTool feeds it a script and collects its output, and linesStartingWith
 * picks out the answers. The moves are judged by a GameRule board in the test process, not by the
 * engine. Each run is a new process, so the repeatability tests compare runs that share no memory.
 */
#include "tests/Game/Logic/AI/AI_Kite/KiteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

// Runs quorlin-tool with `args`, standard input from `input`; returns its standard output.
std::string runTool(const std::string& args, const std::string& input) {
    testsupport::TempDir dir;
    dir.write("in.txt", input);
    // popen with "r" only reads, so the input goes through a file and a shell redirection. The
    // paths are not quoted and must contain no spaces.
    const std::string command =
        std::string(QUORLIN_TOOL_PATH) + " " + args + " < " + dir.file("in.txt") + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // pclose waits for the tool to end, so the input file outlives it. The exit status is dropped;
    // a failed run shows only in its output.
    pclose(pipe);
    return out;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

TEST(KiteUci, AnswersLegalMovesForEachKindOfGo) {
    const std::string out =
        runTool("uci --engine kite", "uci\n"
                                     "position startpos moves h2e2\n"
                                     "go depth 3\n"
                                     "position fen 2eakae2/9/4h4/p3p3p/2p3p2/9/P1P1P1P1P/4C4/9/RHEAKAEHR b\n"
                                     "go movetime 100\n"
                                     "quit\n");
    EXPECT_NE(out.find("id name Kite"), std::string::npos) << out;
    const auto moves = linesStartingWith(out, "bestmove ");
    // One answer is due for each go command; stopping here keeps the indexing below in range.
    ASSERT_EQ(moves.size(), 2u) << out;

    GameRule first;
    first.resetGameBoard();
    first.move(kitetest::legalMove(first, 0, "h2e2"));
    EXPECT_TRUE(kitetest::legalMove(first, 1, moves[0])) << moves[0];

    GameRule second;
    ASSERT_EQ(second.readFEN("2eakae2/9/4h4/p3p3p/2p3p2/9/P1P1P1P1P/4C4/9/RHEAKAEHR b"), 1);
    EXPECT_TRUE(kitetest::legalMove(second, 1, moves[1])) << moves[1];
}

TEST(KiteUci, SeedFixesTheOpeningChoice) {
    const std::string script = "setoption name Seed value 77\nposition startpos\ngo depth 2\n"
                               "position startpos moves h2e2\ngo depth 2\nquit\n";
    const auto a = linesStartingWith(runTool("uci --engine kite", script), "bestmove ");
    const auto b = linesStartingWith(runTool("uci --engine kite", script), "bestmove ");
    // Without this, two runs that print no move at all would compare equal.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a, b);
}

TEST(KiteUci, RefusesIllegalPositionsAndMoves) {
    const std::string out = runTool("uci --engine kite", "position startpos moves h2e2 h2e2\n"
                                                         "position fen 4k4/9/9/9/9/9/9/9/9/4K4 r\n"
                                                         "position fen 4k4/4R4/9/9/9/9/9/9/9/3K5 r\n"
                                                         "setoption name Hash value 5\n"
                                                         "position startpos\n"
                                                         "go depth 1\n"
                                                         "quit\n");
    // The four refusals are the repeated h2e2, whose start point is now empty, the kings facing
    // each other on an open file, black in check with red to move, and the Hash option. The
    // session must survive them and still answer the last go.
    EXPECT_EQ(linesStartingWith(out, "info string error: ").size(), 4u) << out;
    const auto moves = linesStartingWith(out, "bestmove ");
    ASSERT_EQ(moves.size(), 1u) << out;
    GameRule rule;
    rule.resetGameBoard();
    EXPECT_TRUE(kitetest::legalMove(rule, 0, moves[0])) << moves[0];
}

TEST(KiteBench, NodeCountIsARepeatableSignature) {
    // The search is limited by depth, not by time, so the speed of the machine does not set the
    // count.
    const auto a = linesStartingWith(runTool("bench --engine kite --depth 3", ""), "nodes ");
    const auto b = linesStartingWith(runTool("bench --engine kite --depth 3", ""), "nodes ");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, b);
    EXPECT_GT(std::stoll(a[0]), 0);
}

} // namespace
