// quit: ends the game with exit status 0.
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

namespace ScriptCommands {

ScriptCommand quitCommand() {
    return {
        "quit", "quit",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            // Checked while the step is being made, so a stray word is refused before the step can
            // run.
            if (!args.empty()) {
                error = "quit takes nothing after it";
                return std::nullopt;
            }
            return [](ScriptDriver& driver, float) {
                // The step asks the driver to quit and is done in the same call.
                driver.quit();
                return true;
            };
        }};
}

} // namespace ScriptCommands
