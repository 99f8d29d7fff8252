// screenshot FILE: the current frame as a PNG file.
#include "BaseCode/Utils/Utils.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"

namespace ScriptCommands {

ScriptCommand screenshotCommand() {
    return {
        "screenshot", "screenshot FILE",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            // Words are split at white space before they get here, so a file name with a space in
            // it counts as two and is refused.
            if (args.size() != 1) {
                error = "screenshot needs one file name";
                return std::nullopt;
            }
            // One frame is enough: a failed write ends the run through fail(), and the step is
            // done either way.
            return [file = args[0]](ScriptDriver& driver, float) {
                if (!platform::Director::instance().saveScreenshot(file))
                    driver.fail("screenshot " + Utils::shortened(file) + ": the file could not be written");
                return true;
            };
        }};
}

} // namespace ScriptCommands
