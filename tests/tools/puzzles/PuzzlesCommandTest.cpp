// quorlin-tool puzzles, run as a program. The prover's answers on small positions are
// checked against a plain full-width search written here on GameRule; its board is
// checked against GameRule by perft; verify is run on the committed list and on lists
// broken on purpose; generate is run briefly and its output verified.
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Regex.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"
#include "Classes/Game/Logic/Utility.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

using testsupport::runTool;
using testsupport::splitLines;

namespace {

const std::string kListPath = std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/FEN";

// Does the side to move (red) win within n of its moves? Every legal move on both
// sides, straight from GenMove; a side without a legal move loses.
bool redWins(GameRule& rule, int n) {
    if (n <= 0) return false;
    for (const auto& m : rule.GenMove(0)) {
        rule.move(m);
        bool allReplies = true;
        const auto replies = rule.GenMove(1);
        for (const auto& r : replies) {
            rule.move(r);
            const bool win = redWins(rule, n - 1);
            rule.undo();
            if (!win) {
                allReplies = false;
                break;
            }
        }
        rule.undo();
        if (allReplies) return true;
    }
    return false;
}

int bruteMate(const std::string& fen, int maxMoves) {
    Log::setMuted(true);
    GameRule rule;
    EXPECT_EQ(rule.readFEN(fen), 0) << fen;
    int result = -1;
    for (int n = 1; n <= maxMoves && result < 0; ++n)
        if (redWins(rule, n)) result = n;
    Log::setMuted(false);
    return result;
}

bool givesCheck(const std::string& fen, const std::string& move) {
    Log::setMuted(true);
    GameRule rule;
    rule.readFEN(fen);
    const auto [from, to] = Utility::toHumanMove(move);
    bool check = false;
    for (const auto& m : rule.GenMove(0))
        if (m->from()->getCellId() == from && m->to()->getCellId() == to) {
            rule.move(m);
            check = rule.isCheckMate(1);
        }
    Log::setMuted(false);
    return check;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string entry(int k, const std::string& fen, int claimed) {
    return "// FEN" + std::to_string(k) + ": mate in " + std::to_string(claimed) + "\n\"FEN" +
           std::to_string(k) + "\" = \"" + fen + "\";\n";
}

// Known by hand: the rook to d0 mates (the king may not step onto e9, facing the red
// king); the rook to a8 stalemates, which also wins.
const char* kMateInOne = "3k5/9/9/9/9/9/9/9/9/R3K4 r";
// The only win is the quiet stalemating rook b5-b8: d8, the black king's one free
// point, is covered and the king is not in check.
const char* kStalemate = "3k5/9/9/9/1RP6/9/9/9/9/4K4 r";
// Quiet first move: no red move mates at once, and the key gives no check.
const char* kQuietTwo = "4ka3/4a4/9/4H4/6H2/9/9/5A3/2p6/4K4 r";
// Two rooks against a well-guarded king: no forced win within two moves.
const char* kNoMate = "3akae2/9/4e4/9/9/9/9/9/9/R3K3R r";

} // namespace

TEST(PuzzlesProve, AnswersAgreeWithAPlainFullWidthSearch) {
    struct Case {
        const char* what;
        const char* fen;
        int maxMoves;
        size_t keyMoves;
    };
    const Case cases[] = {
        {"mate in one, two winning moves", kMateInOne, 2, 2},
        {"win by stalemate", kStalemate, 2, 1},
        {"mate in two with a quiet key", kQuietTwo, 2, 0},
        {"no forced mate", kNoMate, 2, 0},
    };
    for (const auto& c : cases) {
        const int expected = bruteMate(c.fen, c.maxMoves);
        const auto r = runTool(QUORLIN_TOOL_PATH,
                               {"puzzles", "prove", c.fen, "--max-moves", std::to_string(c.maxMoves)});
        ASSERT_EQ(r.exitCode, 0) << c.what << r.err;
        const auto out = splitLines(r.out);
        ASSERT_FALSE(out.empty());
        if (expected < 0) {
            EXPECT_EQ(out[0], "no forced mate within " + std::to_string(c.maxMoves)) << c.what;
            continue;
        }
        const std::string prefix = "mate in " + std::to_string(expected) + ":";
        ASSERT_EQ(out[0].rfind(prefix, 0), 0u) << c.what << ": " << out[0];
        // The principal line alternates red and black and has 2n - 1 moves.
        std::istringstream words(out[0].substr(prefix.size()));
        std::vector<std::string> line;
        for (std::string w; words >> w;)
            line.push_back(w);
        EXPECT_EQ(line.size(), static_cast<size_t>(2 * expected - 1)) << c.what << ": " << out[0];
        if (c.keyMoves) {
            EXPECT_EQ(out.at(1), "key moves " + std::to_string(c.keyMoves)) << c.what;
        }
        if (std::string(c.fen) == kQuietTwo) {
            EXPECT_EQ(expected, 2);
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(givesCheck(c.fen, line[0])) << "the key " << line[0] << " is not quiet";
        }
        if (std::string(c.fen) == kStalemate) {
            EXPECT_EQ(line.at(0), "b5b8");
        }
    }
}

// Positions near the list's entries (two random plies played from each) where the
// answer is not known in advance: the prover and the plain search must agree on
// whether red wins within two moves, and how soon.
TEST(PuzzlesProve, AgreesWithThePlainSearchNearTheListEntries) {
    const std::string text = readFile(kListPath);
    const std::regex item("\"FEN[0-9]+\" = \"([^\"]+)\";");
    std::mt19937 rng(11);
    int compared = 0, wins = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item);
         it != std::sregex_iterator() && compared < 40; ++it) {
        Log::setMuted(true);
        GameRule rule;
        ASSERT_EQ(rule.readFEN((*it)[1].str()), 0);
        const auto red = rule.GenMove(0);
        ASSERT_FALSE(red.empty());
        rule.move(red[rng() % red.size()]);
        const auto black = rule.GenMove(1);
        Log::setMuted(false);
        if (black.empty()) continue;
        Log::setMuted(true);
        rule.move(black[rng() % black.size()]);
        const std::string fen = rule.writeFEN() + " r";
        Log::setMuted(false);
        const int expected = bruteMate(fen, 2);
        const auto r = runTool(QUORLIN_TOOL_PATH, {"puzzles", "prove", fen, "--max-moves", "2"});
        ASSERT_EQ(r.exitCode, 0) << fen << r.err;
        const std::string first = splitLines(r.out).at(0);
        if (expected < 0) {
            EXPECT_EQ(first, "no forced mate within 2") << fen;
        } else {
            EXPECT_EQ(first.rfind("mate in " + std::to_string(expected) + ":", 0), 0u)
                << fen << ": " << first;
            ++wins;
        }
        ++compared;
    }
    EXPECT_EQ(compared, 40);
    EXPECT_GT(wins, 0);        // some positions still win quickly
    EXPECT_LT(wins, compared); // and some do not
}

TEST(PuzzlesProve, BadInputIsRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"puzzles"},
        {"puzzles", "prove"},
        {"puzzles", "prove", "4k4/9/9/9/9/9/9/9/9/4K4 b"},
        {"puzzles", "prove", "4k4/9/9 r"},
        {"puzzles", "prove", kMateInOne, "--max-moves", "0"},
        {"puzzles", "prove", kMateInOne, "--max-moves"},
        {"puzzles", "verify"},
        {"puzzles", "verify", "/nonexistent/FEN"},
        {"puzzles", "generate"},
        {"puzzles", "generate", "--out", "/tmp/x", "--quota", "1-3"},
        {"puzzles", "perft", "x", kMateInOne},
        {"puzzles", "frobnicate"},
    };
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
    }
}

TEST(PuzzlesPerft, ProverBoardMatchesGameRule) {
    const char* fens[] = {
        "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r",
        "r1eak4/4a4/2h1e1h2/p1p1p3p/2c3p2/2P1H1P2/P3P3P/1C2E1C2/4A4/R1EAK2HR b",
        "4k4/9/9/9/4c4/9/9/9/9/4K4 b",
        "3k5/4P4/3P1P3/9/9/9/9/9/9/4K4 b",
        "2eakae2/9/4c4/p1p1C1p1p/9/9/P1P1P1P1P/4E4/4A4/2EAK1H2 b",
        kQuietTwo,
        kNoMate,
    };
    Log::setMuted(true);
    for (const char* fen : fens) {
        GameRule rule;
        const int side = rule.readFEN(fen);
        ASSERT_GE(side, 0);
        const uint64_t expected = GameRulePerft::count(rule, side, 3);
        const auto r = runTool(QUORLIN_TOOL_PATH, {"puzzles", "perft", "3", fen});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "nodes " + std::to_string(expected) + "\n") << fen;
    }
    Log::setMuted(false);
}

TEST(PuzzlesVerify, FirstTwentyEntriesOfTheCommittedList) {
    const auto r = runTool(QUORLIN_TOOL_PATH, {"puzzles", "verify", kListPath, "--first", "20"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto out = splitLines(r.out);
    ASSERT_EQ(out.size(), 21u) << r.out;
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(out[k - 1].rfind("FEN" + std::to_string(k) + " ok: mate in ", 0), 0u);
    EXPECT_EQ(out.back().rfind("verified 20 entries, 0 failed", 0), 0u) << out.back();
}

// The first twenty entries, checked by the plain search on GameRule alone: the claimed
// length is the shortest win and exactly one first move wins.
TEST(PuzzlesVerify, FirstTwentyEntriesHoldUnderThePlainSearch) {
    const std::string text = readFile(kListPath);
    const std::regex item(R"re(// FEN([0-9]+): mate in ([0-9]+)[^\n]*\n"FEN[0-9]+" = "([^"]+)";)re");
    Log::setMuted(true);
    int checked = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item);
         it != std::sregex_iterator() && checked < 20; ++it, ++checked) {
        const int claimed = std::stoi((*it)[2]);
        const std::string fen = (*it)[3];
        ASSERT_LE(claimed, 2) << "the list should open with short mates: " << fen;
        GameRule rule;
        ASSERT_EQ(rule.readFEN(fen), 0) << fen;
        EXPECT_FALSE(rule.isCheckMate(1)) << fen;
        EXPECT_FALSE(claimed > 1 && redWins(rule, claimed - 1)) << "shorter win in " << fen;
        int winning = 0;
        for (const auto& m : rule.GenMove(0)) {
            rule.move(m);
            bool all = true;
            for (const auto& r : rule.GenMove(1)) {
                rule.move(r);
                all = all && redWins(rule, claimed - 1);
                rule.undo();
                if (!all) break;
            }
            rule.undo();
            winning += all ? 1 : 0;
        }
        EXPECT_EQ(winning, 1) << fen;
    }
    Log::setMuted(false);
    EXPECT_EQ(checked, 20);
}

TEST(PuzzlesVerify, CommittedListHasOneHundredTwentyEntriesInRisingLength) {
    const std::string text = readFile(kListPath);
    const std::regex claim(R"(// FEN([0-9]+): mate in ([0-9]+))");
    int count = 0, last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), claim); it != std::sregex_iterator();
         ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), count + 1);
        EXPECT_GE(std::stoi((*it)[2]), last);
        last = std::stoi((*it)[2]);
        ++count;
    }
    EXPECT_EQ(count, 120);
    EXPECT_GE(last, 5); // the list climbs to mates of five moves
    EXPECT_EQ(text.find("\"FEN121\""), std::string::npos);
}

TEST(PuzzlesVerify, BrokenListsFail) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::string text;
        int exitCode;
        std::string expect; // text expected in the output
    };
    const std::string two = kQuietTwo;
    const std::string one = "3k5/9/9/9/9/9/9/9/9/R3K4 r";
    const Case cases[] = {
        {"correct", entry(1, one, 1) + entry(2, two, 2), 0, "verified 2 entries, 0 failed"},
        {"claim too short", entry(1, two, 1), 1, "FEN1 FAIL: no forced mate within 1"},
        {"claim too long", entry(1, one, 2), 1, "FEN1 FAIL: mates in 1, fewer than the claimed 2"},
        {"out of order", entry(1, two, 2) + entry(2, one, 1), 1, "FEN2 FAIL: out of order"},
        {"black to move", entry(1, "3k5/9/9/9/9/9/9/9/9/R3K4 b", 1), 1, "FEN1 FAIL: illegal position"},
        {"elephant off its points", entry(1, "3k5/9/9/9/9/4e4/9/9/9/R3K4 r", 1), 1,
         "FEN1 FAIL: illegal position"},
        {"black in check", entry(1, "3k5/9/9/9/9/9/9/9/9/3RK4 r", 1), 1, "FEN1 FAIL: illegal position"},
        {"pawn off its file before the river", entry(1, "3k5/9/9/9/9/9/1P7/9/9/R3K4 r", 1), 1,
         "'P' on b3, a point its kind cannot reach"},
        {"advisor off its diagonal", entry(1, "3k5/9/9/9/9/9/9/9/3A5/R3K4 r", 1), 1,
         "'A' on d1, a point its kind cannot reach"},
        {"king outside its palace", entry(1, "2k6/9/9/9/9/9/9/9/9/R3K4 r", 1), 1,
         "'k' on c9, a point its kind cannot reach"},
        {"side field not written as r", entry(1, "3k5/9/9/9/9/9/9/9/9/R3K4 w", 1), 1,
         "not in canonical form"},
        {"kings missing", entry(1, "9/9/9/9/9/9/9/9/9/R3K4 r", 1), 1, "FEN1 FAIL: illegal position"},
        {"no claim line", "\"FEN1\" = \"" + one + "\";\n", 2, "no '// FEN1: mate in N' line"},
        {"gap in the keys", entry(1, one, 1) + entry(3, one, 1), 2, "unexpected key 'FEN3'"},
        {"empty", "// nothing here\n", 2, "no entries"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "list" + std::to_string(n++);
        dir.write(name, c.text);
        const auto r = runTool(QUORLIN_TOOL_PATH, {"puzzles", "verify", dir.file(name)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.expect), std::string::npos) << c.what << "\n" << r.out << r.err;
    }
}

TEST(PuzzlesVerify, AClaimTheProverCannotSettleWithinItsBudgetFails) {
    testsupport::TempDir dir;
    // A long mate claimed on a busy position: without a budget the proof runs for ever.
    dir.write("busy", entry(1, "2eakae2/9/4c4/p1p3p1p/9/9/P1P1P1P1P/1C2C4/9/R1EAKAEHR r", 15));
    const auto r =
        runTool(QUORLIN_TOOL_PATH, {"puzzles", "verify", dir.file("busy"), "--max-nodes", "20000"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("FEN1 FAIL: not proven within 20000 nodes"), std::string::npos) << r.out;
    const auto bad = runTool(QUORLIN_TOOL_PATH, {"puzzles", "verify", dir.file("busy"), "--max-nodes", "x"});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(PuzzlesGenerate, KeepsOnlyPositionsThatVerify) {
    testsupport::TempDir dir;
    const std::string out = dir.file("FEN");
    const auto r =
        runTool(QUORLIN_TOOL_PATH, {"puzzles", "generate", "--out", out, "--quota", "1:3,2:2", "--jobs", "1",
                                    "--minutes", "10", "--seed", "7", "--max-nodes", "200000"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("kept 5 positions", 0), 0u) << r.out;
    const std::string text = readFile(out);
    EXPECT_NE(text.find("// FEN5: mate in 2"), std::string::npos) << text;
    const auto v = runTool(QUORLIN_TOOL_PATH, {"puzzles", "verify", out});
    EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
    // Each kept position has exactly one winning first move.
    const std::regex entryLine("\"FEN[0-9]+\" = \"([^\"]+)\";");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entryLine); it != std::sregex_iterator();
         ++it) {
        const auto p = runTool(QUORLIN_TOOL_PATH, {"puzzles", "prove", (*it)[1].str(), "--max-moves", "2"});
        EXPECT_NE(p.out.find("key moves 1\n"), std::string::npos) << (*it)[1] << p.out;
    }
}

// puzzles solution N against the committed list: the position's FEN, then a line the
// rules play through move by move, of the list's length, ending with the other side
// left without a legal move.
TEST(PuzzlesSolution, PrintsThePositionAndALegalMateOfItsLength) {
    const std::string text = readFile(kListPath);
    const std::regex item(R"re(// FEN([0-9]+): mate in ([0-9]+)[^\n]*\n"FEN[0-9]+" = "([^"]+)";)re");
    std::map<int, std::pair<int, std::string>> listed;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        listed[std::stoi((*it)[1])] = {std::stoi((*it)[2]), (*it)[3]};
    for (int n : {1, 9, 64, 119, 120}) {
        const auto r = runTool(QUORLIN_TOOL_PATH, {"puzzles", "solution", std::to_string(n)});
        ASSERT_EQ(r.exitCode, 0) << n << r.err;
        const auto out = splitLines(r.out);
        ASSERT_EQ(out.size(), 2u) << r.out;
        EXPECT_EQ(out[0], listed.at(n).second) << n;
        std::istringstream words(out[1]);
        std::vector<std::string> line;
        for (std::string w; words >> w;)
            line.push_back(w);
        EXPECT_EQ(line.size(), static_cast<size_t>(2 * listed.at(n).first - 1)) << n << ": " << out[1];
        Log::setMuted(true);
        GameRule rule;
        int side = rule.readFEN(out[0]);
        ASSERT_EQ(side, 0);
        for (const auto& text : line) {
            const auto [from, to] = Utility::toHumanMove(text);
            bool legal = false;
            for (const auto& m : rule.GenMove(side))
                if (!legal && m->from()->getCellId() == from && m->to()->getCellId() == to) {
                    rule.move(m);
                    legal = true;
                }
            EXPECT_TRUE(legal) << n << ": " << text << " in " << out[1];
            if (!legal) break;
            side = 1 - side;
        }
        EXPECT_TRUE(rule.GenMove(side).empty()) << n << ": the line does not end the game";
        Log::setMuted(false);
    }
}

TEST(PuzzlesSolution, ANumberOutsideTheListIsRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"puzzles", "solution"},       {"puzzles", "solution", "0"},     {"puzzles", "solution", "121"},
        {"puzzles", "solution", "-1"}, {"puzzles", "solution", "x"},     {"puzzles", "solution", "1", "2"},
        {"puzzles", "solution", ""},   {"puzzles", "solution", "00121"}, {"puzzles", "solutions", "x"},
        {"puzzles", "report"},
    };
    for (const auto& args : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
    }
}

// solutions writes the file the game reads; report gives one row per entry and names
// the places where a measure falls.
TEST(PuzzlesSolutions, WritesEachEntrysLineAndReportsTheProversStatistics) {
    testsupport::TempDir dir;
    dir.write("list", entry(1, kQuietTwo, 2) + entry(2, kMateInOne, 1));
    const auto r =
        runTool(QUORLIN_TOOL_PATH, {"puzzles", "solutions", dir.file("list"), "--out", dir.file("lines")});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "wrote 2 lines\n");
    const std::string lines = readFile(dir.file("lines"));
    EXPECT_TRUE(std::regex_search(
        lines, std::regex("\nFEN1 mate in 2: [a-i][0-9][a-i][0-9]( [a-i][0-9][a-i][0-9]){2}\n"
                          "FEN2 mate in 1: a0(d0|a8)\n$")))
        << lines;

    const auto report = runTool(QUORLIN_TOOL_PATH, {"puzzles", "report", dir.file("list")});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_TRUE(std::regex_search(report.out, std::regex("\n\\| 1 \\| 2 \\| [0-9]+ \\| 1 \\|\n")))
        << report.out;
    EXPECT_TRUE(std::regex_search(report.out, std::regex("\n\\| 2 \\| 1 \\| [0-9]+ \\| 2 \\|\n")))
        << report.out;
    EXPECT_NE(report.out.find("- 2 after 1: mate in 1 after mate in 2"), std::string::npos) << report.out;

    // An entry whose claim the prover does not confirm gives no file.
    dir.write("wrong", entry(1, kNoMate, 2));
    const auto bad =
        runTool(QUORLIN_TOOL_PATH, {"puzzles", "solutions", dir.file("wrong"), "--out", dir.file("x")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "FEN1: the prover finds no mate in 2\n");
}

// The committed lines are the command's output: made again from the list's first ninety
// entries (the mates up to four moves), they are the committed file's first ninety lines.
TEST(PuzzlesSolutions, TheCommittedLinesAreWhatTheCommandMakes) {
    const std::string list = readFile(kListPath);
    const size_t cut = list.find("// FEN91:");
    ASSERT_NE(cut, std::string::npos);
    testsupport::TempDir dir;
    dir.write("list", list.substr(0, cut));
    const auto r =
        runTool(QUORLIN_TOOL_PATH, {"puzzles", "solutions", dir.file("list"), "--out", dir.file("lines")});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto made = splitLines(readFile(dir.file("lines")));
    const auto committed =
        splitLines(readFile(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/FENSolutions"));
    ASSERT_EQ(committed.size(), made.size() + 30);
    EXPECT_EQ(made, std::vector<std::string>(committed.begin(),
                                             committed.begin() + static_cast<long>(made.size())));
}
