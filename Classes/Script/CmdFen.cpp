// fen: prints the controller's position as FEN (with its side to move) on standard
// output, one line; on the dark-chess screen its position in the dark form (X and x for
// a face-down piece, then the side, the taken pieces and the quiet plies).
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/Game/GUI/GUIDark.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <iostream>

namespace ScriptCommands {

ScriptCommand fenCommand() {
    return {
        "fen", "fen",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (!args.empty()) {
                error = "fen takes nothing after it";
                return std::nullopt;
            }
            return [](ScriptDriver&, float) {
                auto* dark = g_layerMgr ? dynamic_cast<GUIDark*>(g_layerMgr->getMainLayer()) : nullptr;
                std::cout << (dark ? dark->controller().position().writeFEN() : g_logic->writeFEN())
                          << std::endl;
                return true;
            };
        }};
}

} // namespace ScriptCommands
