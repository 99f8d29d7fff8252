// quorlin-tool perft and moves, run as a program: output format, exit codes and errors.
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <sstream>

using testsupport::runTool;
using testsupport::splitLines;

TEST(PerftCommand, CountsFromTheStartAndFromAFen) {
    struct Case {
        std::vector<std::string> args;
        std::string last;
    };
    // Depth 0 counts the position itself, hence 1. The last case can be counted by hand: with
    // black to move the pawns have 5 moves, the elephants 4, the advisers 2 and the king 1, which
    // makes 12. The same board with red to move is the case above it, so the side field must
    // really be read.
    const Case cases[] = {
        {{"perft", "0"}, "nodes 1"},
        {{"perft", "1"}, "nodes 44"},
        {{"perft", "3"}, "nodes 79666"},
        {{"perft", "2", "3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4 r"}, "nodes 315"},
        // The FEN may also come as separate words; its side field decides who moves.
        {{"perft", "1", "3akae2/9/4e4/p1p1p1p1p/9/2P6/P3P1P1P/1C2E1H2/4A4/2EAK4", "b"}, "nodes 12"},
    };
    for (const auto& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[1];
        const auto out = splitLines(r.out);
        // The ASSERT leaves the test before back() is called on an empty list.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), c.last);
    }
}

TEST(PerftCommand, DivideListsEveryRootMoveThenTheTotal) {
    const auto r = runTool(QUORLIN_TOOL_PATH, {"perft", "2", "--divide"});
    ASSERT_EQ(r.exitCode, 0);
    const auto out = splitLines(r.out);
    // One line for each of the 44 root moves, and the total.
    ASSERT_EQ(out.size(), 45u);
    EXPECT_EQ(out.front(), "a0a1 44");
    EXPECT_EQ(out.back(), "nodes 1920");
    long sum = 0;
    // The last line is the total and stays out of the sum; writing i + 1 on the left avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        // A line is a four-character move, a space at index 4 and the count from index 5. A line
        // too short for that yields '?' and fails here instead of being read past its end.
        ASSERT_EQ(out[i].size() > 5 ? out[i][4] : '?', ' ') << out[i];
        sum += std::stol(out[i].substr(5));
    }
    // The counts below the root moves have to add up to the total printed on the last line.
    EXPECT_EQ(sum, 1920);
}

TEST(MovesCommand, PrintsTheLegalMovesInGenerationOrder) {
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // In the first position the cannon on e5 is all that stands between the two kings, so it may
    // move only along file e. In the second the rook on d0 covers d9 and d8, and e9 would face the
    // red king. In the third e0d0 is left out because it would face the black king on file d.
    const Case cases[] = {
        {{"moves", "4k4/9/9/9/4c4/9/9/9/9/4K4 b"}, "e5e4 e5e3 e5e2 e5e1 e5e6 e5e7 e5e8 e9e8 e9d9 e9f9"},
        {{"moves", "3k5/9/9/9/9/9/9/9/9/3RK4 b"}, ""}, // checkmated: no move
        {{"moves", "3k5/9/9/9/9/9/9/9/9/4K4 r"}, "e0f0 e0e1"},
    };
    for (const auto& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, c.args);
        EXPECT_EQ(r.exitCode, 0);
        // With no legal move the output is still one line, an empty one.
        EXPECT_EQ(r.out, c.line + "\n") << c.args[1];
    }
    const auto start = runTool(QUORLIN_TOOL_PATH, {"moves"});
    EXPECT_EQ(start.exitCode, 0);
    // rfind from position 0 is a test for how the text starts.
    EXPECT_EQ(start.out.rfind("a0a1 a0a2 b0a2 ", 0), 0u) << start.out;
    // On a shorter text the subtraction below would wrap round and substr would throw.
    ASSERT_GE(start.out.size(), 10u);
    EXPECT_EQ(start.out.substr(start.out.size() - 10), "g3g4 i3i4\n");
    std::istringstream words(start.out);
    int count = 0;
    for (std::string w; words >> w;)
        ++count;
    // The same 44 that perft counts at depth 1.
    EXPECT_EQ(count, 44);
}

// Texts the rules' own reader takes (saved games rely on it) but a person should be told
// about: every command that reads a typed FEN refuses them and says what is wrong.
TEST(RulesCommands, TypedPositionsAreCheckedAndTheFaultNamed) {
    struct Case {
        const char* fen;
        const char* why;
    };
    // Each text is meant to fail for one reason. The rank 4K3x still adds up to nine points (4 + 1
    // + 3 + 1), so only the letter is wrong, while 4K3 has eight and 4K5 has ten.
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K3x r", "unknown piece letter 'x'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 x", "unknown side to move 'x'"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 R", "unknown side to move 'R'"},
        {"4k4/9/9/9/9/9/9/9/9/4K3 r", "ten ranks of nine points"},
        {"4k4/9/9/9/9/9/9/9/9/4K5 r", "ten ranks of nine points"},
        {"4k4/8/9/9/9/9/9/9/9/4K4 r", "ten ranks of nine points"},
        {"4k4/9/9/9/9/9/9/9/9 r", "ten ranks of nine points"},
        {"4k4/9/9/9/9/9/9/9/9/K8 r", "red king stands outside its palace"},
        {"9/9/9/9/9/4k4/9/9/9/4K4 b", "black king stands outside its palace"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 r", "the generals face each other on an open file"},
        {"3k5/9/9/9/9/9/9/9/3R5/4K4 r", "red, to move, could take the black general"},
        {"4k4/9/9/9/9/9/9/9/3r5/3K5 b", "black, to move, could take the red general"},
    };
    // Each of these commands takes the FEN as its last argument.
    const std::vector<std::vector<std::string>> commands = {
        {"moves"}, {"perft", "1"}, {"puzzles", "prove"}, {"puzzles", "perft", "1"}};
    for (const auto& c : cases) {
        // args is a copy, so each FEN is appended to a fresh command.
        for (auto args : commands) {
            args.push_back(c.fen);
            const auto r = runTool(QUORLIN_TOOL_PATH, args);
            EXPECT_EQ(r.exitCode, 2) << args[0] << " " << c.fen;
            EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
            EXPECT_NE(r.err.find(c.why), std::string::npos) << args[0] << ": " << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    }
    // The western letters n and b stay readable as horse and elephant.
    const auto r = runTool(QUORLIN_TOOL_PATH,
                           {"perft", "1", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "nodes 44\n");
}

TEST(RulesCommands, BadArgumentsGiveOneErrorLineAndExitCodeTwo) {
    // Missing, unreadable and out-of-range depths, unknown options and bad positions all have to
    // end the same way. In the moves case the top rank has ten points (4 + 1 + 5).
    const std::vector<std::vector<std::string>> cases = {
        {"perft"},
        {"perft", "x"},
        {"perft", "-1"},
        {"perft", "99"},
        {"perft", "2", "not a fen"},
        {"perft", "2", "--bogus"},
        {"perft", "1", "4k4/9/9/9/9/9/9/9/9/9 r"},
        {"moves", "4k5/9/9/9/9/9/9/9/9/4K4 r"},
        {"moves", "--all"},
    };
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("quorlin-tool: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// A huge argument is echoed cut short: the error line stays one short line.
TEST(RulesCommands, ErrorLinesEchoLittleOfAHugeArgument) {
    const std::string huge(100000, 'k');
    // The long text is tried as a position, as an option and as the command name.
    const std::vector<std::vector<std::string>> commands = {
        {"moves", huge}, {"perft", "1", huge}, {"puzzles", "prove", huge}, {"moves", "--" + huge}, {huge}};
    for (const auto& args : commands) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err.substr(0, 300);
        // The limit covers the whole message, against an argument of 100000 characters; failure
        // texts are cut to 300 for the same reason.
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 300);
        EXPECT_NE(r.err.find("bytes)"), std::string::npos) << r.err.substr(0, 300);
    }
}
