#pragma once
// Subcommands of quorlin-tool. Each lives in its own source file and registers itself:
//
//   static int runPerft(const std::vector<std::string>& args);
//   QUORLIN_TOOL_COMMAND("perft", "perft DEPTH [FEN] [--divide]  count leaf nodes", runPerft)
//
// `args` holds the words after the subcommand's name. A command returns the process
// exit code: 0 on success, 2 for bad arguments or bad input (after one clear line on
// standard error), 1 for any other failure.
#include <string>
#include <vector>

namespace tool {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    std::string name;
    std::string usage;
    CommandFn run;
};

bool registerCommand(const char* name, const char* usage, CommandFn run);
const std::vector<Command>& commands();

// Prints "quorlin-tool: <message>" on standard error and returns 2.
int usageError(const std::string& message);

} // namespace tool

#define QUORLIN_TOOL_COMMAND(name, usage, fn)                                                                \
    static const bool fn##_registered = ::tool::registerCommand(name, usage, fn);
