// quorlin-tool's command line as a whole: the list of commands, --help for each command
// and each part of one, and one line with exit status 2 for a line it cannot take.
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

using testsupport::runTool;
using testsupport::splitLines;

namespace {

// The help and list tests look only for the names given here, so a command added to the tool
// without an entry in this table goes unchecked.
const std::vector<std::string> kCommands = {
    "armature-effects", "bench",  "book",   "dark-match", "decrypt", "encrypt",     "moves", "perft",
    "puzzles",          "record", "result", "scene-demo", "uci",     "widgets-demo"};

TEST(ToolCommandLine, EveryCommandAndPartHasItsHelp) {
    std::vector<std::vector<std::string>> helped;
    for (const auto& c : kCommands)
        helped.push_back({c, "--help"});
    for (const char* part : {"prove", "generate", "verify", "perft", "solutions", "solution", "report"})
        helped.push_back({"puzzles", part, "--help"});
    for (const char* part : {"wxf", "convert", "fen"})
        helped.push_back({"record", part, "--help"});
    for (const auto& args : helped) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        std::string words;
        // Stops one short of the end to leave out --help: {"puzzles", "solution", "--help"} gives
        // " puzzles solution". The space added after it in the search below keeps the help of
        // "solutions" from passing for that of "solution".
        for (size_t i = 0; i + 1 < args.size(); ++i)
            words += " " + args[i];
        EXPECT_EQ(r.exitCode, 0) << words;
        EXPECT_EQ(r.err, "") << words;
        EXPECT_NE(r.out.find("Usage: quorlin-tool" + words + " "), std::string::npos) << words << "\n"
                                                                                      << r.out;
    }
}

TEST(ToolCommandLine, TheListNamesEveryCommand) {
    // The empty line must print the same list on standard output as the two help forms; just its
    // status differs.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"help"}, {"--help"}, {}}) {
        const auto r = runTool(QUORLIN_TOOL_PATH, args);
        EXPECT_EQ(r.exitCode, args.empty() ? 2 : 0) << "no command is bad usage";
        for (const auto& c : kCommands)
            EXPECT_NE(r.out.find("  " + c + " "), std::string::npos) << c;
    }
}

TEST(ToolCommandLine, ALineItCannotTakeGetsOneLineAndStatusTwo) {
    // `start` is how standard error must begin. An empty one means that only the exit status is
    // compared.
    struct Case {
        std::vector<std::string> args;
        const char* start;
    };
    // Where a start goes on to name an option or argument, as in "bench: --depth", the message has
    // to point at the culprit. Where it stops after the command, the wording is left free.
    const Case cases[] = {
        {{"frobnicate"}, "quorlin-tool: "},
        {{"perft", "--divide"}, "quorlin-tool: perft: depth is required"},
        {{"bench", "--depth"}, "quorlin-tool: bench: --depth"},
        {{"puzzles"}, "quorlin-tool: puzzles: "},
        {{"puzzles", "prove", "--max-moves", "16", "4k4/9/9/9/9/9/9/9/9/3K4R r"},
         "quorlin-tool: puzzles prove: --max-moves"},
        {{"record", "fen"}, "quorlin-tool: record fen: file is required"},
        {{"encrypt", "in", "out", "more"}, "quorlin-tool: encrypt: "},
        {{"--log"}, ""}, // --log alone is no command: the list, status 2
    };
    for (const auto& c : cases) {
        const auto r = runTool(QUORLIN_TOOL_PATH, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.front();
        // Must come before the checks below: this case prints the whole list, not a single error
        // line.
        if (*c.start == '\0') continue;
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
        // rfind from position 0 can match only at the very beginning, so this is a prefix test.
        EXPECT_EQ(r.err.rfind(c.start, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << r.out;
    }
}

} // namespace
