#pragma once
// One command of the script driver: its name, a usage line, and a parser that checks
// the words after the name and makes the command's per-frame step. A step is called
// once a frame, with the frame's time, until it returns true (done); the next command
// starts on the next frame. Every command is one entry of the table in
// ScriptCommands.cpp, defined in a file of its own.
#include "Platform/Scene/Vec2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScriptDriver;

struct ScriptCommand {
    using Step = std::function<bool(ScriptDriver& driver, float dt)>;
    // Returns the step, or nothing with `error` set when the words are wrong.
    using Parser =
        std::function<std::optional<Step>(const std::vector<std::string>& args, std::string& error)>;

    std::string name;
    std::string usage;
    Parser parse;
};

namespace ScriptSteps {

// A touch that begins at the point `locate` finds (world points) on the step's first
// frame after any fade between scenes (which ignores touches) and ends there on the next. When `locate`
// returns false it has reported why (ScriptDriver::fail) and the step ends.
ScriptCommand::Step tap(std::function<bool(ScriptDriver& driver, platform::Vec2& where)> locate);

// Whether the main layer has the id `id` or a dialog of that id is open; when not,
// `report` says which main layer and dialogs there are.
bool layerIsUp(int32_t id, std::string& report);

// The longest wait a script may ask for: a day.
constexpr float kMaxWaitSeconds = 86400.f;

// A finite number written in full ("1", "-2.5"); false for anything else.
bool parseNumber(const std::string& text, float& out);
// A whole number written in full ("7", "-3") that fits an int32_t; false for anything
// else (a fraction, a sign alone, a number out of range).
bool parseInteger(const std::string& text, int32_t& out);

} // namespace ScriptSteps
