// wait-turn: waits until the human is to move (the start effect over) or the game has
// ended, and prints "turn", "won", "lost" or "drawn" on standard output (one line). On
// the dark-chess screen the same, once the board shows every move played.
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "Classes/Game/GUI/GUIDark.h"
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
                if (auto* dark = g_layerMgr ? dynamic_cast<GUIDark*>(g_layerMgr->getMainLayer()) : nullptr) {
                    const DarkController& game = dark->controller();
                    if (dark->animating() || dark->shownPlies() != game.game().plies().size()) return false;
                    if (game.over()) {
                        const int winner = game.result().winner();
                        std::cout << (winner == DarkController::kHuman      ? "won"
                                      : winner == DarkController::kComputer ? "lost"
                                                                            : "drawn")
                                  << std::endl;
                        return true;
                    }
                    if (!game.humanToMove() || dark->choosingStrength()) return false;
                    std::cout << "turn" << std::endl;
                    return true;
                }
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
