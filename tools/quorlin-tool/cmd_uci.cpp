// `quorlin-tool uci --engine NAME`: the UCI loop (UciLoop.h) on standard input and
// output over the engine's UciDriver.
#include "tools/quorlin-tool/ToolCommand.h"
#include "tools/quorlin-tool/UciDriver.h"
#include "tools/quorlin-tool/UciLoop.h"

#include "BaseCode/Utils/Utils.h"

#include <iostream>

namespace {

std::string joinNames() {
    std::string names;
    for (const auto& n : tool::uciDriverNames())
        names += (names.empty() ? "" : ", ") + n;
    return names;
}

int runUci(const std::vector<std::string>& args) {
    std::string engine = "crane";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--engine" && i + 1 < args.size()) {
            engine = args[++i];
        } else {
            return tool::usageError("uci: unknown argument '" + Utils::shortened(args[i]) + "'");
        }
    }
    auto driver = tool::makeUciDriver(engine);
    if (!driver)
        return tool::usageError("uci: unknown engine '" + Utils::shortened(engine) +
                                "' (known: " + joinNames() + ")");
    return tool::runUciLoop(*driver, std::cin);
}

} // namespace

QUORLIN_TOOL_COMMAND("uci", "uci [--engine NAME]  UCI loop on standard input (engines: crane, kite, tern)",
                     runUci)
