#pragma once
// The commands the script driver knows.
#include "Classes/Script/ScriptCommand.h"

#include <string>
#include <vector>

namespace ScriptCommands {

const std::vector<ScriptCommand>& all();
// The command of that name, or null.
const ScriptCommand* find(const std::string& name);

// One function per command, each in its own file.
ScriptCommand waitCommand();
ScriptCommand tapCommand();
ScriptCommand keyCommand();
ScriptCommand screenshotCommand();
ScriptCommand expectLayerCommand();
ScriptCommand quitCommand();
ScriptCommand waitLayerCommand();
ScriptCommand tapTagCommand();
ScriptCommand moveCommand();
ScriptCommand waitTurnCommand();
ScriptCommand fenCommand();
ScriptCommand expectTextCommand();

} // namespace ScriptCommands
