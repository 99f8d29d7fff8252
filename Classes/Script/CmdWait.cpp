// wait SECONDS: lets that much game time pass (frames of the game's clock).
#include "Classes/Script/ScriptCommands.h"

namespace ScriptCommands {

ScriptCommand waitCommand() {
    return {
        "wait", "wait SECONDS",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            float seconds = 0.f;
            if (args.size() != 1 || !ScriptSteps::parseNumber(args[0], seconds) || seconds < 0.f) {
                error = "wait needs a number of seconds, 0 or more";
                return std::nullopt;
            }
            // Frame times do not add up exactly: a thousandth of a frame is enough.
            return [seconds, elapsed = 0.f](ScriptDriver&, float dt) mutable {
                elapsed += dt;
                return elapsed + 1e-5f >= seconds;
            };
        }};
}

} // namespace ScriptCommands
