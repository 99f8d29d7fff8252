// quorlin-tool: the developers' command (perft, moves, uci, bench, book, puzzles, ...).
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "BaseCode/Utils/Log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace tool {

static std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

bool registerCommand(const char* name, const char* usage, CommandFn run) {
    registry().push_back({name, usage, run});
    std::sort(registry().begin(), registry().end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return true;
}

const std::vector<Command>& commands() {
    return registry();
}

int usageError(const std::string& message) {
    // Whatever a message echoes of the arguments, the line stays short.
    std::fprintf(stderr, "quorlin-tool: %s\n", Utils::shortened(message, 512).c_str());
    return 2;
}

} // namespace tool

static void printHelp() {
    std::cout << "usage: quorlin-tool COMMAND [ARGS...]\n\n"
                 "Developer commands of Quorlin. Log lines go to standard error; add\n"
                 "--log before the command to see them.\n\ncommands:\n";
    for (const auto& c : tool::commands())
        std::cout << "  " << c.usage << "\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    bool showLog = false;
    while (!words.empty() && words.front() == "--log") {
        showLog = true;
        words.erase(words.begin());
    }
    Log::setMuted(!showLog);
    if (words.empty() || words.front() == "--help" || words.front() == "-h" || words.front() == "help") {
        printHelp();
        return words.empty() ? 2 : 0;
    }
    for (const auto& c : tool::commands()) {
        if (c.name == words.front()) {
            return c.run(std::vector<std::string>(words.begin() + 1, words.end()));
        }
    }
    return tool::usageError("unknown command '" + Utils::shortened(words.front()) +
                            "' (see quorlin-tool --help)");
}
