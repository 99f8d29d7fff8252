// move FROMTO: the human plays a move ("h2e2") by tapping its two board points through
// the game screen's own mapping; the command ends when the controller has taken the
// move. It fails when the game screen is not shown, it is not the human's turn or the
// move is not legal.
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "Classes/Game/GUI/GUIRoom.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"

#include <string>

namespace {

// Seconds between the two taps (the lift of the piece is seen).
constexpr float kBetweenTaps = 0.15f;
// Frames the controller may take to answer the second tap.
constexpr int kAnswerFrames = 120;

bool validMoveText(const std::string& text) {
    return text.size() == 4 && text[0] >= 'a' && text[0] <= 'i' && text[1] >= '0' && text[1] <= '9' &&
           text[2] >= 'a' && text[2] <= 'i' && text[3] >= '0' && text[3] <= '9';
}

} // namespace

namespace ScriptCommands {

ScriptCommand moveCommand() {
    return {
        "move", "move FROMTO (e.g. move h2e2)",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (args.size() != 1 || !validMoveText(args[0])) {
                error = "move needs one move of four characters, column a-i and row 0-9 twice (h2e2)";
                return std::nullopt;
            }
            const std::string text = args[0];
            // Plain variables, not structured bindings: the step's lambdas capture them.
            const std::pair<int, int> cells = Utility::toHumanMove(text);
            const int from = cells.first, to = cells.second;
            struct State {
                int phase = 0;
                float waited = 0;
                int frames = 0;
                ScriptCommand::Step tap;
            };
            auto locate = [](int cell) {
                return [cell](ScriptDriver& driver, platform::Vec2& where) {
                    auto* room = g_layerMgr ? dynamic_cast<GUIRoom*>(g_layerMgr->getMainLayer()) : nullptr;
                    if (!room) {
                        driver.fail("move: the game screen is not shown");
                        return false;
                    }
                    where = room->getBoardView().worldPointOf(cell);
                    return true;
                };
            };
            return [=, state = State{}](ScriptDriver& driver, float dt) mutable {
                switch (state.phase) {
                case 0: {
                    auto* room = g_layerMgr ? dynamic_cast<GUIRoom*>(g_layerMgr->getMainLayer()) : nullptr;
                    LogicGame& logic = *g_logic;
                    if (!room || room->isStarting() || !logic.humanToMove()) {
                        driver.fail("move " + text + ": it is not the human's turn in a game");
                        return true;
                    }
                    bool legal = false;
                    for (const auto& m : logic.legalMoves())
                        legal = legal || (m->from()->getCellId() == from && m->to()->getCellId() == to);
                    if (!legal) {
                        driver.fail("move " + text + ": not a legal move in " + logic.writeFEN());
                        return true;
                    }
                    state.tap = ScriptSteps::tap(locate(from));
                    state.phase = 1;
                    return false;
                }
                case 1:
                    if (state.tap(driver, dt)) state.phase = 2;
                    return driver.isFinished();
                case 2:
                    state.waited += dt;
                    if (state.waited < kBetweenTaps) return false;
                    state.tap = ScriptSteps::tap(locate(to));
                    state.phase = 3;
                    return false;
                case 3:
                    if (state.tap(driver, dt)) state.phase = 4;
                    return driver.isFinished();
                default:
                    // The controller has taken the move once it is busy showing it.
                    if (g_logic->isBusy() || g_logic->gameState() != 1) return true;
                    if (++state.frames > kAnswerFrames) {
                        driver.fail("move " + text + ": the game did not take the move");
                        return true;
                    }
                    return false;
                }
            };
        }};
}

} // namespace ScriptCommands
