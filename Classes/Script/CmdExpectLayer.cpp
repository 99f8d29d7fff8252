// expect-layer ID: the main layer has that id, or a dialog of that id is open.
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <string>

namespace ScriptCommands {

ScriptCommand expectLayerCommand() {
    return {
        "expect-layer", "expect-layer ID",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            int32_t id = 0;
            if (args.size() != 1 || !ScriptSteps::parseInteger(args[0], id)) {
                error = "expect-layer needs one layer id";
                return std::nullopt;
            }
            return [id](ScriptDriver& driver, float) {
                std::string report;
                if (!ScriptSteps::layerIsUp(id, report))
                    driver.fail("expect-layer " + std::to_string(id) + ": " + report);
                return true;
            };
        }};
}

} // namespace ScriptCommands
