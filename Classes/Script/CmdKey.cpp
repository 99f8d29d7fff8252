// key NAME: a key of the keyboard, pressed on one frame and released on the next: back
// (Escape), tab, backtab (Shift+Tab), enter, space, left, right, up, down, f.
#include "Classes/Script/ScriptCommands.h"
#include "Platform/Core/Director.h"

#include <utility>

namespace ScriptCommands {

namespace {

using platform::KeyCode;

const std::pair<const char*, KeyCode> kKeys[] = {
    {"back", KeyCode::Back},   {"tab", KeyCode::Tab},     {"backtab", KeyCode::BackTab},
    {"enter", KeyCode::Enter}, {"space", KeyCode::Space}, {"left", KeyCode::Left},
    {"right", KeyCode::Right}, {"up", KeyCode::Up},       {"down", KeyCode::Down},
    {"f", KeyCode::F},
};

} // namespace

ScriptCommand keyCommand() {
    return {
        "key", "key back|tab|backtab|enter|space|left|right|up|down|f",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            KeyCode code = KeyCode::None;
            if (args.size() == 1)
                for (const auto& [name, key] : kKeys)
                    if (args[0] == name) code = key;
            if (code == KeyCode::None) {
                error = "key takes one of back, tab, backtab, enter, space, left, right, up, down, f";
                return std::nullopt;
            }
            return [code, pressed = false](ScriptDriver&, float) mutable {
                auto& director = platform::Director::instance();
                // Keys are ignored while the scene fades: the press waits for its end.
                if (!pressed && director.isInTransition()) return false;
                director.dispatchKey(code, !pressed);
                if (pressed) return true;
                pressed = true;
                return false;
            };
        }};
}

} // namespace ScriptCommands
