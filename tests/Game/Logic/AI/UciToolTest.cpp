// `quorlin-tool uci` and `quorlin-tool bench` for every engine that registers a driver:
// the handshake, positions in both FEN letter sets, moves legal by GameRule, refusals
// that never stop the loop, options, and a repeatable bench signature.
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "tests/support/RunTool.h"

#include "BaseCode/Utils/Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

// Runs the tool as a child process, feeds it a whole script of commands on standard input and
// reads the answers from its output once it has exited. Lines are picked out by prefix, and a
// chosen move is checked by looking it up in the set GameRule generates for the same position, so
// no test depends on which legal move an engine prefers. The parameterised tests run once per
// engine name, after a probe that skips an engine without a driver. Options and positions last for
// one script, since the next runUci starts a new process.
const char* const kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

// The shell takes the arguments after the command text as $0, $1 and $2: tool path, script,
// engine. The '%s' format passes the script on unchanged, so a percent sign or backslash in it has
// no effect. The exit status of a pipeline is that of its last command, so exitCode is the tool's,
// not printf's.
testsupport::ToolResult runUci(const std::string& engine, const std::string& script) {
    // The script reaches the tool's standard input through printf; "$0" and "$1" keep the
    // paths out of the shell text.
    return testsupport::runTool("/bin/sh", {"-c", "printf '%s' \"$1\" | \"$0\" uci --engine \"$2\"",
                                            QUORLIN_TOOL_PATH, script, engine});
}

// The prefix must stand at the very start of a line: rfind with position 0 can match nowhere else.
// That is why "nodes " finds the bench total but not the "position" lines, which also contain a
// node count.
std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The legal moves (move strings) of the side to move of a FEN with h/e letters.
std::set<std::string> legalMoves(const std::string& fen, const std::vector<std::string>& moves = {}) {
    auto rule = GameRule::create();
    int side = rule->readFEN(fen);
    EXPECT_GE(side, 0) << fen;
    for (const auto& m : moves) {
        int from = -1, to = -1;
        EXPECT_TRUE(Notation::parseMoveText(m, from, to)) << m;
        // The text move is matched against the generated ones because GameRule needs its own move
        // object, not two cell numbers. The moves passed in must be legal in order, as the side
        // changes after each of them.
        for (const auto& g : rule->GenMove(side)) {
            if (g->from()->getCellId() == from && g->to()->getCellId() == to) {
                rule->move(g);
                // The list was generated for the position before this move, so the loop must end
                // as soon as the board has changed.
                break;
            }
        }
        side ^= 1;
    }
    std::set<std::string> legal;
    for (const auto& g : rule->GenMove(side))
        legal.insert(Notation::moveText(g->from()->getCellId(), g->to()->getCellId()));
    return legal;
}

class UciTool : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Log::setMuted(true);
        const auto probe = runUci(GetParam(), "quit\n");
        // Exit code 2 is also what UciToolArguments expects for an unknown engine name. The skip
        // returns from SetUp and keeps the test body from running; a different non-zero code is a
        // failure, not a skip.
        if (probe.exitCode == 2) GTEST_SKIP() << GetParam() << " registers no driver";
        ASSERT_EQ(probe.exitCode, 0) << probe.err;
    }

    // The moves of every "bestmove" line, in order.
    static std::vector<std::string> bestMoves(const testsupport::ToolResult& r) {
        std::vector<std::string> moves;
        for (const auto& line : linesStartingWith(r.out, "bestmove "))
            moves.push_back(line.substr(9));
        return moves;
    }
};

} // namespace

TEST_P(UciTool, HandshakeAndALegalMoveFromTheStart) {
    const auto r = runUci(GetParam(), "uci\nisready\nucinewgame\nposition startpos\ngo depth 2\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(linesStartingWith(r.out, "id name ").size(), 1u) << r.out;
    EXPECT_EQ(linesStartingWith(r.out, "uciok").size(), 1u) << r.out;
    EXPECT_EQ(linesStartingWith(r.out, "readyok").size(), 1u) << r.out;
    const auto moves = bestMoves(r);
    ASSERT_EQ(moves.size(), 1u) << r.out;
    EXPECT_EQ(legalMoves(kStartFen).count(moves[0]), 1u) << moves[0];
}

// The tool gets the position as written, with n/b or h/e letters and w, r or b for the side, while
// GameRule gets the h/e form. Both must arrive at the same position for the answer to be legal.
TEST_P(UciTool, PositionsInEitherLetterSetAndSideLetter) {
    struct Case {
        const char* position;
        const char* fen; // the same position with h/e letters
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {"fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves h2e2", kStartFen, {"h2e2"}},
        {"fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r moves h2e2 h9g7",
         kStartFen,
         {"h2e2", "h9g7"}},
        {"fen 3akab2/9/4b4/9/9/9/9/4B4/4A4/3AK1R2 b", "3akae2/9/4e4/9/9/9/9/4E4/4A4/3AK1R2 b", {}},
        {"startpos moves b0c2 h9g7", kStartFen, {"b0c2", "h9g7"}},
    };
    for (const auto& c : cases) {
        const auto r = runUci(GetParam(), std::string("position ") + c.position + "\ngo depth 2\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(linesStartingWith(r.out, "info string").empty()) << c.position << "\n" << r.out;
        const auto moves = bestMoves(r);
        ASSERT_EQ(moves.size(), 1u) << r.out;
        // This also shows that the listed moves were played: after h2e2 black is to move, so an
        // engine still on the start position would answer with a red move, which is not in the
        // set.
        EXPECT_EQ(legalMoves(c.fen, c.moves).count(moves[0]), 1u) << c.position << " -> " << moves[0];
    }
}

TEST_P(UciTool, RefusalsAnswerWithAnErrorLineAndKeepThePosition) {
    // The numbers sit just past a limit: 2147483648 is 2^31, one more than a signed 32-bit integer
    // holds, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
    const char* const refused[] = {
        "position fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHX w",
        "position fen 4k4/9/9/9/9/9/9/9/9/4K4 w", // kings facing: the side not to move is in check
        "position fen 9/9/9/9/9/9/9/9/9/4K4 w",   // no black king
        "position fen 4k4/9/9/9/9/9/9/9/9/3K5 x", // unknown side letter
        "position startpos moves a0b1",           // illegal move
        "position startpos moves h2e2 h2e2",      // a second red move
        "position startpos moves z9",             // not a move string
        "position fen",                           // no FEN
        "go depth x",
        "go depth 2147483648",
        "go nodes 18446744073709551616",
        "go nodes 99999999999999999999999",
        "go nodes -5",
        "go wtime abc",
        "go btime 1.5",
        "go wtime 100 btime 100 winc x",
        "go movestogo 0",
        "go mate",
        "position fen 3k5/9/9/9/9/9/9/9/3R5/4K4 w", // red to move could take the black king
        "setoption name Hash value 16",
        "setoption name Level value high",
        "setoption name Book value maybe",
        "setoption name NoSuchOption value 1",
        "frobnicate",
    };
    for (const char* line : refused) {
        // The position set before stays: black to move after h2e2.
        const auto r =
            runUci(GetParam(), std::string("position startpos moves h2e2\n") + line + "\ngo depth 1\nquit\n");
        ASSERT_EQ(r.exitCode, 0) << line << "\n" << r.err;
        EXPECT_EQ(linesStartingWith(r.out, "info string").size(), 1u) << line << "\n" << r.out;
        // Exactly one answer is expected, from the closing "go depth 1". A refused "go" that
        // searched all the same would add a second bestmove line.
        const auto moves = bestMoves(r);
        ASSERT_EQ(moves.size(), 1u) << line << "\n" << r.out;
        EXPECT_EQ(legalMoves(kStartFen, {"h2e2"}).count(moves[0]), 1u) << line << " -> " << moves[0];
    }
}

TEST_P(UciTool, ErrorLinesEchoLittleOfAHugeInput) {
    // The script is one argument of the shell: three times this stays below its 128 KiB.
    const std::string huge(20000, 'x');
    const auto r = runUci(GetParam(), "frob" + huge + "\nposition startpos moves " + huge +
                                          "\nsetoption name " + huge + " value 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto errors = linesStartingWith(r.out, "info string error: ");
    ASSERT_EQ(errors.size(), 3u) << r.out.substr(0, 2000);
    for (const auto& line : errors) {
        // Each refused command carries the 20000 letters, yet its answer must stay under 400
        // characters and contain the text " bytes)".
        EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
        EXPECT_NE(line.find(" bytes)"), std::string::npos) << line.substr(0, 400);
    }
}

// The counterpart of the refusals: a negative clock, a zero increment and 2^64 - 1 nodes, the
// largest unsigned 64-bit value, are all accepted. The depth of 1 keeps the search short, as the
// other limits would let it run for long.
TEST_P(UciTool, ClockAndCountLimitsThatFitAreTaken) {
    const auto r =
        runUci(GetParam(), "position startpos\ngo wtime 60000 btime -20 winc 0 binc 1000 movestogo 30 "
                           "nodes 18446744073709551615 depth 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(linesStartingWith(r.out, "info string").empty()) << r.out;
    EXPECT_EQ(bestMoves(r).size(), 1u) << r.out;
}

TEST_P(UciTool, OptionsMovetimeAndNoMove) {
    const auto r =
        runUci(GetParam(),
               "setoption name Level value 3\nsetoption name Book value false\nsetoption name Seed value 5\n"
               "position startpos\ngo movetime 50\n"
               "position fen R3k4/8R/9/9/9/9/9/9/9/3K5 b\ngo depth 2\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(linesStartingWith(r.out, "info string").empty()) << r.out;
    const auto moves = bestMoves(r);
    ASSERT_EQ(moves.size(), 2u) << r.out;
    EXPECT_EQ(legalMoves(kStartFen).count(moves[0]), 1u) << moves[0];
    // Black's king on e9 is mated: the rook on a9 checks along the row and still covers d9 and f9
    // once the king steps aside, and the rook on i8 covers e8.
    EXPECT_EQ(moves[1], "(none)");
}

TEST_P(UciTool, InputIsReadDuringASearchAndStopAnswersAtOnce) {
    // A search to depth 40 would not end in the life of the test: the loop must answer
    // isready while it runs, end it on stop with a legal move, and go on.
    const std::string fen = "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 w";
    const auto r =
        runUci(GetParam(), "setoption name Book value false\nposition fen " + fen +
                               "\ngo depth 40\nisready\nstop\nposition startpos\ngo depth 1\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = testsupport::splitLines(r.out);
    const auto ready = std::find(lines.begin(), lines.end(), "readyok");
    const auto firstBest = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind("bestmove", 0) == 0; });
    ASSERT_NE(ready, lines.end()) << r.out;
    // Vector iterators compare by position, so this demands readyok before the first bestmove. It
    // would also hold if there were no bestmove at all, a case the count of two below rules out.
    EXPECT_LT(ready, firstBest) << r.out;
    const auto moves = bestMoves(r);
    ASSERT_EQ(moves.size(), 2u) << r.out;
    EXPECT_EQ(legalMoves(fen).count(moves[0]), 1u) << moves[0];
    EXPECT_EQ(legalMoves(kStartFen).count(moves[1]), 1u) << moves[1];
}

TEST_P(UciTool, AFixedSeedRepeatsTheGame) {
    const std::string script =
        "setoption name Book value false\nsetoption name Seed value 11\nposition startpos\n"
        "go depth 3\nposition startpos moves h2e2\ngo depth 3\nquit\n";
    const auto first = runUci(GetParam(), script);
    const auto second = runUci(GetParam(), script);
    ASSERT_EQ(first.exitCode, 0);
    // Without this count, two runs that gave no move at all would compare as equal.
    EXPECT_EQ(bestMoves(first).size(), 2u);
    EXPECT_EQ(bestMoves(first), bestMoves(second));
}

TEST_P(UciTool, BenchPrintsARepeatableSignature) {
    const auto first =
        testsupport::runTool(QUORLIN_TOOL_PATH, {"bench", "--engine", GetParam(), "--depth", "2"});
    const auto second =
        testsupport::runTool(QUORLIN_TOOL_PATH, {"bench", "--engine", GetParam(), "--depth", "2"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto positions = linesStartingWith(first.out, "position ");
    EXPECT_GE(positions.size(), 20u);
    uint64_t sum = 0;
    // Takes the count from each position line. The counts must add up to the number on the closing
    // "nodes" line, where substr(6) drops the word and its space.
    const std::regex nodes(R"(nodes +([0-9]+))");
    for (const auto& line : positions) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, nodes)) << line;
        EXPECT_GT(std::stoull(m[1]), 0u) << line;
        sum += std::stoull(m[1]);
    }
    const auto total = linesStartingWith(first.out, "nodes ");
    ASSERT_EQ(total.size(), 1u) << first.out;
    EXPECT_EQ(std::stoull(total[0].substr(6)), sum);
    // The speed depends on the machine and its load, so only the presence of the line is checked.
    // The node total is what must be identical in both runs.
    EXPECT_EQ(linesStartingWith(first.out, "nps ").size(), 1u);
    EXPECT_EQ(linesStartingWith(second.out, "nodes "), total);
}

// These names are passed to --engine as they stand. One that has no driver shows up as skipped
// tests, not as failures.
INSTANTIATE_TEST_SUITE_P(Engines, UciTool, ::testing::Values("crane", "kite", "tern"));

TEST(UciToolArguments, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"uci", "--engine", "nosuch"}, {"uci", "--frob"},         {"bench", "--engine", "nosuch"},
        {"bench", "--depth", "0"},     {"bench", "--depth", "x"},
    };
    for (const auto& args : cases) {
        const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, args);
        // UciTool::SetUp relies on this code to tell a missing driver from a crash, so the two
        // must change together.
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_FALSE(r.err.empty());
    }
}
