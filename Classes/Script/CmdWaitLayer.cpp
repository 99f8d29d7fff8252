// wait-layer ID [SECONDS]: runs frames until the main layer has that id or a dialog of
// that id is open, for at most SECONDS of real time (60 by default). The game's timeouts
// count real time while headless frames run as fast as the machine allows, so how many
// frames a delayed dialog takes varies from run to run; this waits however many it takes.
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace ScriptCommands {

ScriptCommand waitLayerCommand() {
    return {
        "wait-layer", "wait-layer ID [SECONDS]",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            int32_t id = 0;
            float limit = 60.f;
            if (args.empty() || args.size() > 2 || !ScriptSteps::parseInteger(args[0], id) ||
                (args.size() == 2 && (!ScriptSteps::parseNumber(args[1], limit) || limit < 0.f ||
                                      limit > ScriptSteps::kMaxWaitSeconds))) {
                error = "wait-layer needs a layer id and at most a number of seconds, 0 to 86400";
                return std::nullopt;
            }
            using Clock = std::chrono::steady_clock;
            return
                [id, limit, start = std::optional<Clock::time_point>()](ScriptDriver& driver, float) mutable {
                    std::string report;
                    if (ScriptSteps::layerIsUp(id, report)) return true;
                    if (!start) start = Clock::now();
                    if (std::chrono::duration<float>(Clock::now() - *start).count() < limit) return false;
                    char seconds[32];
                    std::snprintf(seconds, sizeof seconds, "%g", double(limit));
                    driver.fail("wait-layer " + std::to_string(id) + ": not up after " + seconds +
                                " s: " + report);
                    return true;
                };
        }};
}

} // namespace ScriptCommands
