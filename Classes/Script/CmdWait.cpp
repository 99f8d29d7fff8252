// wait SECONDS: lets that much game time pass (frames of the game's clock).
#include "Classes/Script/ScriptCommands.h"

namespace ScriptCommands {

ScriptCommand waitCommand() {
    return {
        "wait", "wait SECONDS",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            float seconds = 0.f;
            if (args.size() != 1 || !ScriptSteps::parseNumber(args[0], seconds) || seconds < 0.f ||
                seconds > ScriptSteps::kMaxWaitSeconds) {
                error = "wait needs a number of seconds, 0 to 86400 (a day)";
                return std::nullopt;
            }
            // Summed in a double: up to a day, a frame's time still adds (a float stops
            // adding 1/60 s past 2^19 s). Frame times do not add up exactly: a thousandth
            // of a frame is enough.
            return [seconds = double(seconds), elapsed = 0.0](ScriptDriver&, float dt) mutable {
                elapsed += double(dt);
                return elapsed + 1e-5 >= seconds;
            };
        }};
}

} // namespace ScriptCommands
