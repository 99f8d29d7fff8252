// wait-turn: waits until the human is to move (the start effect over) or the game has
// ended, and prints "turn", "won", "lost" or "drawn" on standard output (one line).
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "Classes/Game/GUI/GUIRoom.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <iostream>

namespace ScriptCommands {

ScriptCommand waitTurnCommand() {
    return {
        "wait-turn", "wait-turn",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (!args.empty()) {
                error = "wait-turn takes nothing after it";
                return std::nullopt;
            }
            return [](ScriptDriver&, float) {
                const LogicGame& logic = *g_logic;
                if (logic.gameState() == 2) {
                    static const char* const kResults[] = {"drawn", "lost", "won"};
                    const int result = logic.getResult();
                    std::cout << (result >= 0 && result <= 2 ? kResults[result] : "ended") << std::endl;
                    return true;
                }
                auto* room = g_layerMgr ? dynamic_cast<GUIRoom*>(g_layerMgr->getMainLayer()) : nullptr;
                if (logic.humanToMove() && g_handlerMsg->queuedCount() == 0 &&
                    !(room && room->isStarting())) {
                    std::cout << "turn" << std::endl;
                    return true;
                }
                return false;
            };
        }};
}

} // namespace ScriptCommands
