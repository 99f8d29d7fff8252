// quorlin-tool: the developers' command (perft, moves, uci, bench, book, puzzles, ...),
// its command line parsed by CLI11: one subcommand per registered command.
#include "tools/quorlin-tool/ToolCommand.h"

#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

namespace tool {

// The vector is built on the first call, so commands registered during static initialisation find
// it ready in whatever order the files are initialised.
static std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}

bool registerCommand(const char* name, const char* summary, Setup setup) {
    registry().push_back({name, summary, setup});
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

std::string joinWords(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace tool

int main(int argc, char** argv) {
    CLI::App app(
        "Developer commands of Quorlin. Log lines go to standard error with --log before the command.",
        "quorlin-tool");
    bool showLog = false;
    app.add_flag("--log", showLog, "write the log lines on standard error");
    app.require_subcommand(0, 1);
    std::map<const CLI::App*, tool::Run> runs;
    for (const auto& c : tool::commands()) {
        CLI::App* command = app.add_subcommand(c.name, c.summary);
        runs[command] = c.setup(*command);
    }
    app.add_subcommand("help", "this list of commands");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help shows the usage of the command it follows (help() goes to the one parsed).
        if (e.get_exit_code() == 0) {
            std::cout << app.help();
            return 0;
        }
        // The command, and its part (puzzles prove), that the line had reached.
        std::string name;
        for (const CLI::App* at = &app; !at->get_subcommands().empty();) {
            at = at->get_subcommands().front();
            name += (name.empty() ? "" : " ") + at->get_name();
        }
        return tool::usageError((name.empty() ? "" : name + ": ") + e.what() + " (see quorlin-tool " + name +
                                (name.empty() ? "" : " ") + "--help)");
    }
    Log::setMuted(!showLog);
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const auto run = chosen.empty() ? runs.end() : runs.find(chosen.front());
    if (run == runs.end()) { // no command, or help: the list of commands
        std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
        return chosen.empty() ? 2 : 0;
    }
    return run->second();
}
