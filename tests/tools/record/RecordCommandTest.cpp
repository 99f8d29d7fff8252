// quorlin-tool record wxf, convert and fen, run as a program: output, exit codes and the
// reasons given for bad input.
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::runTool;
using testsupport::splitLines;

namespace {

// The braces hold a comment and the parentheses a side line. Neither belongs to the main line,
// which has four plies: C2.5, H8+7, H2+3 and R9.8.
const char* const kGame = "[Event \"Test\"]\n"
                          "[Result \"1-0\"]\n\n"
                          "1. C2.5 {a comment} H8+7 2. H2+3 (2. C8.5) R9.8 1-0\n";

} // namespace

TEST(RecordCommand, WxfWritesEachMoveInTurnAndStopsAtTheFirstIllegalOne) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> lines;
        std::string err;
    };
    // In the position with three red pawns on file c, the pawns are told apart by a number counted
    // from the front. c7c8 moves the foremost, so it is 1P+1, and c6b6 moves the middle one, so it
    // is 2P.8, with file b counted as 8 from red's right. Move numbers in the errors count plies
    // from 1: h2e3 is the second move given, so C2.5 has already been printed and h9g7 is not
    // reached.
    const Case cases[] = {
        {{"record", "wxf", "h2e2", "h9g7", "h0g2", "i9h9"}, 0, {"C2.5", "H8+7", "H2+3", "R9.8"}, ""},
        {{"record", "wxf"}, 0, {}, ""},
        {{"record", "wxf", "--fen", "3k5/9/2P6/2P6/2P6/9/9/9/9/5K3 r", "c7c8", "d9e9", "c6b6"},
         0,
         {"1P+1", "K4.5", "2P.8"},
         ""},
        {{"record", "wxf", "--fen", "4k4/9/9/9/9/9/9/9/9/3K1R3 b", "e9e8"}, 0, {"K5+1"}, ""},
        {{"record", "wxf", "h2e2", "h2e3", "h9g7"},
         2,
         {"C2.5"},
         "quorlin-tool: record wxf: move 2: 'h2e3' is not a legal move\n"},
        {{"record", "wxf", "h2"}, 2, {}, "quorlin-tool: record wxf: move 1: 'h2' is not a coordinate move\n"},
        {{"record", "wxf", "--fen", "4k4/9/9/9/9/9/9/9/9/9 r", "a0a1"},
         2,
         {},
         "quorlin-tool: record wxf: bad FEN '4k4/9/9/9/9/9/9/9/9/9 r': the board cannot hold this "
         "position\n"},
        {{"record", "wxf", "--fen"},
         2,
         {},
         "quorlin-tool: record wxf: --fen: 1 required TEXT missing (see quorlin-tool record wxf --help)\n"},
        {{"record", "wxf", "--depth", "3"},
         2,
         {},
         "quorlin-tool: record wxf: The following argument was not expected: --depth (see quorlin-tool "
         "record wxf "
         "--help)\n"},
        {{"record"},
         2,
         {},
         "quorlin-tool: record: A subcommand is required (see quorlin-tool record --help)\n"},
    };
    for (const auto& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_EQ(splitLines(r.out), c.lines) << c.args.back();
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
}

// The three conversions build on each other: notation to coordinates, that output back to
// notation, then a record with a bad move. Usage errors and an unreadable file follow.
TEST(RecordCommand, ConvertRewritesTheMovesAndReadsStandardInput) {
    testsupport::TempDir dir;
    dir.write("game.pgn", kGame);
    auto r = runTool(QUORLIN_TOOL_PATH, {"record", "convert", "--to", "coords", dir.file("game.pgn")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = splitLines(r.out);
    // back() on an empty vector is undefined, so the test has to stop here if nothing was printed.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "1. h2e2 h9g7 2. h0g2 i9h9 1-0");
    EXPECT_NE(r.out.find("[Event \"Test\"]\n"), std::string::npos);
    EXPECT_EQ(r.out.find("{a comment}"), std::string::npos);

    // The tool's own output is the next input, so the coordinate form has to be readable by the
    // same command.
    dir.write("coords.pgn", r.out);
    // The redirection is the shell's work, hence /bin/sh; the file argument - stands for standard
    // input.
    r = runTool("/bin/sh", {"-c", std::string(QUORLIN_TOOL_PATH) + " record convert --to wxf - < " +
                                      dir.file("coords.pgn")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    lines = splitLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "1. C2.5 H8+7 2. H2+3 R9.8 1-0");

    dir.write("bad.pgn", "[Event \"Test\"]\n\n1. C2.5 H8+7\n2. H2+4\n");
    r = runTool(QUORLIN_TOOL_PATH, {"record", "convert", "--to", "wxf", dir.file("bad.pgn")});
    EXPECT_EQ(r.exitCode, 2);
    // Two good moves come before the bad one, yet nothing is printed: convert gives the whole
    // record or none of it, unlike wxf.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorlin-tool: record convert: line 4: move 2 (red): no legal move is written 'H2+4'\n");

    struct Usage {
        std::vector<std::string> args;
        std::string why;
    };
    // These are faults of the command line itself, so each message ends with the pointer to --help
    // that the loop adds.
    const Usage usages[] = {
        {{"record", "convert", "--to", "iccs", dir.file("game.pgn")}, "--to: iccs not in {wxf,coords}"},
        {{"record", "convert", dir.file("game.pgn")}, "--to is required"},
        {{"record", "convert", "--to", "wxf"}, "file is required"},
        {{"record", "convert", "--to", "wxf", dir.file("game.pgn"), "extra"},
         "The following argument was not expected: extra"},
    };
    for (const auto& u : usages) {
        r = runTool(QUORLIN_TOOL_PATH, u.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "quorlin-tool: record convert: " + u.why + " (see quorlin-tool record convert --help)\n");
    }
    // No step above writes missing.pgn. The arguments are well formed, so this error carries no
    // pointer to --help.
    r = runTool(QUORLIN_TOOL_PATH, {"record", "convert", "--to", "wxf", dir.file("missing.pgn")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "quorlin-tool: record convert: cannot read '" + dir.file("missing.pgn") + "'\n");
}

TEST(RecordCommand, FenGivesThePositionAfterNMoves) {
    testsupport::TempDir dir;
    dir.write("game.pgn", kGame);
    struct Case {
        std::vector<std::string> extra;
        int exitCode;
        std::string out;
        std::string err;
    };
    // Without --ply all four plies are played, which leaves red to move; after one ply it is
    // black's turn. A value of 5 passes the option's range check and fails only against the length
    // of the record, so its message differs from those for x and -1.
    const Case cases[] = {
        {{}, 0, "rheakaer1/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R r\n", ""},
        {{"--ply", "0"}, 0, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r\n", ""},
        {{"--ply", "1"}, 0, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b\n", ""},
        {{"--ply", "5"}, 2, "", "quorlin-tool: record fen: the record has 4 moves, not 5\n"},
        {{"--ply", "x"},
         2,
         "",
         "quorlin-tool: record fen: --ply: Value x not in range 0 to 1000000000 (see quorlin-tool record fen "
         "--help)\n"},
        {{"--ply", "-1"},
         2,
         "",
         "quorlin-tool: record fen: --ply: Value -1 not in range 0 to 1000000000 (see quorlin-tool record "
         "fen "
         "--help)\n"},
        {{"--ply"},
         2,
         "",
         "quorlin-tool: record fen: --ply: 1 required INT:INT in [0 - 1000000000] missing (see quorlin-tool "
         "record "
         "fen --help)\n"},
    };
    for (const auto& c : cases) {
        // The file comes first and the options after it. With no extra arguments the label in the
        // checks below is the file path.
        std::vector<std::string> args = {"record", "fen", dir.file("game.pgn")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args.back();
        EXPECT_EQ(r.out, c.out) << args.back();
        EXPECT_EQ(r.err, c.err) << args.back();
    }
    // The piped record has no tags, no result and no closing newline, and its single move must
    // still be read. The expected position is the one from the --ply 1 case.
    const auto r = runTool(
        "/bin/sh", {"-c", "printf '1. C2.5' | " + std::string(QUORLIN_TOOL_PATH) + " record fen - --ply 1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b\n");
}
