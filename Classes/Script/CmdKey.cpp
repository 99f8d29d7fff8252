// key back: the back key, pressed on one frame and released on the next.
#include "Classes/Script/ScriptCommands.h"
#include "Platform/Core/Director.h"

namespace ScriptCommands {

ScriptCommand keyCommand() {
    return {
        "key", "key back",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (args.size() != 1 || args[0] != "back") {
                error = "key knows one key: back";
                return std::nullopt;
            }
            return [pressed = false](ScriptDriver&, float) mutable {
                platform::Director::instance().dispatchKey(platform::KeyCode::Back, !pressed);
                if (pressed) return true;
                pressed = true;
                return false;
            };
        }};
}

} // namespace ScriptCommands
