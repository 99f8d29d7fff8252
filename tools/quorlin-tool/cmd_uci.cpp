// `quorlin-tool uci --engine NAME`: the UCI loop (UciLoop.h) on standard input and
// output over the engine's UciDriver.
#include "tools/quorlin-tool/ToolCommand.h"
#include "tools/quorlin-tool/UciDriver.h"
#include "tools/quorlin-tool/UciLoop.h"

#include "BaseCode/Utils/Utils.h"

#include <iostream>
#include <memory>

namespace {

// Connects an engine chosen by name to the UCI loop on standard input. setupUci keeps the name in
// a shared string that parsing fills later; runUci turns it into a driver, or answers an unknown
// name with a usage error listing what joinNames collects. The loop's return value becomes the
// command's exit code.
std::string joinNames() {
    std::string names;
    for (const auto& n : tool::uciDriverNames())
        names += (names.empty() ? "" : ", ") + n;
    return names;
}

int runUci(const std::string& engine) {
    auto driver = tool::makeUciDriver(engine);
    if (!driver)
        return tool::usageError("uci: unknown engine '" + Utils::shortened(engine) +
                                "' (known: " + joinNames() + ")");
    return tool::runUciLoop(*driver, std::cin);
}

tool::Run setupUci(CLI::App& command) {
    auto engine = std::make_shared<std::string>("crane");
    // The string already holds crane, so that is the default captured for the help text.
    command.add_option("--engine", *engine, "crane, kite or tern")->capture_default_str();
    return [engine] { return runUci(*engine); };
}

} // namespace

QUORLIN_TOOL_COMMAND("uci", "UCI loop on standard input (engines: crane, kite, tern)", setupUci)
