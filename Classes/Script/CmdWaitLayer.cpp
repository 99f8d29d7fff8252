// wait-layer ID [SECONDS]: runs frames until the main layer has that id or a dialog of
// that id is open, for at most SECONDS of real time (60 by default). The game's timeouts
// count real time while headless frames run as fast as the machine allows, so how many
// frames a delayed dialog takes varies from run to run; this waits however many it takes.
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace ScriptCommands {

ScriptCommand waitLayerCommand() {
    return {
        "wait-layer", "wait-layer ID [SECONDS]",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            char* end = nullptr;
            const long id = !args.empty() ? std::strtol(args[0].c_str(), &end, 10) : 0;
            float limit = 60.f;
            if (args.empty() || args.size() > 2 || args[0].empty() || *end != '\0' ||
                (args.size() == 2 && (!ScriptSteps::parseNumber(args[1], limit) || limit < 0.f))) {
                error = "wait-layer needs a layer id and at most a number of seconds, 0 or more";
                return std::nullopt;
            }
            using Clock = std::chrono::steady_clock;
            return
                [id, limit, start = std::optional<Clock::time_point>()](ScriptDriver& driver, float) mutable {
                    std::string report;
                    if (ScriptSteps::layerIsUp(int32_t(id), report)) return true;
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
