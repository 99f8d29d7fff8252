#pragma once
// Subcommands of quorlin-tool, parsed with CLI11. Each lives in its own source file and
// registers itself with a set-up that declares its options and arguments on its own
// CLI11 subcommand, bound to values it keeps, and returns what runs the command once the
// line is parsed:
//
//   static tool::Run setupPerft(CLI::App& command) {
//       auto o = std::make_shared<PerftOptions>();
//       command.add_option("depth", o->depth, "plies to count")->required();
//       return [o] { return perft(*o); };
//   }
//   QUORLIN_TOOL_COMMAND("perft", "count the leaf nodes of the move generator", setupPerft)
//
// `quorlin-tool COMMAND --help` shows a command's usage. A command returns the process
// exit code: 0 on success, 2 for bad arguments or bad input (after one clear line on
// standard error; CLI11's own refusals are reported the same way), 1 for any other
// failure.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tool {

using Run = std::function<int()>;
using Setup = Run (*)(CLI::App& command);

struct Command {
    std::string name;
    std::string summary;
    Setup setup;
};

bool registerCommand(const char* name, const char* summary, Setup setup);
// The registered commands, by name.
const std::vector<Command>& commands();

// Prints "quorlin-tool: <message>" on standard error and returns 2.
int usageError(const std::string& message);

// The words of a position typed as several arguments (a FEN is "BOARD SIDE"), joined
// with single spaces.
std::string joinWords(const std::vector<std::string>& words);

} // namespace tool

#define QUORLIN_TOOL_COMMAND(name, summary, setup)                                                           \
    static const bool setup##_registered = ::tool::registerCommand(name, summary, setup);
