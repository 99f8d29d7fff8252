// fen: prints the controller's position as FEN (with its side to move) on standard
// output, one line.
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <iostream>

namespace ScriptCommands {

ScriptCommand fenCommand() {
    return {
        "fen", "fen",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (!args.empty()) {
                error = "fen takes nothing after it";
                return std::nullopt;
            }
            return [](ScriptDriver&, float) {
                std::cout << g_logic->writeFEN() << std::endl;
                return true;
            };
        }};
}

} // namespace ScriptCommands
