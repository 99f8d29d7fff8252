#include "Classes/Script/ScriptCommands.h"

#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"

#include <cmath>
#include <cstdlib>

namespace ScriptCommands {

const std::vector<ScriptCommand>& all() {
    static const std::vector<ScriptCommand> table{
        waitCommand(), tapCommand(), keyCommand(), screenshotCommand(), expectLayerCommand(), quitCommand(),
    };
    return table;
}

const ScriptCommand* find(const std::string& name) {
    for (const auto& command : all())
        if (command.name == name) return &command;
    return nullptr;
}

} // namespace ScriptCommands

namespace ScriptSteps {

ScriptCommand::Step tap(std::function<bool(ScriptDriver&, platform::Vec2&)> locate) {
    struct State {
        bool pressed = false;
        platform::Vec2 where;
    };
    return [locate = std::move(locate), state = State{}](ScriptDriver& driver, float) mutable {
        auto& director = platform::Director::instance();
        if (!state.pressed) {
            if (!locate(driver, state.where)) return true;
            state.pressed = true;
            director.dispatchTouch(platform::TouchPhase::Began, state.where);
            return false;
        }
        director.dispatchTouch(platform::TouchPhase::Ended, state.where);
        return true;
    };
}

bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return false;
    out = float(value);
    return std::isfinite(out);
}

} // namespace ScriptSteps
