#include "Classes/Game/GUI/SavedGameOffer.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/GlobalHandles.h"

namespace SavedGameOffer {

void offer(std::weak_ptr<platform::Node> room, BoardView& board, const std::string& fen, int continueAction,
           int newAction) {
    // The player sees the game the question is about; the answer's set-up lays the board
    // out again. A text the rules refuse shows nothing.
    auto saved = GameRule::create();
    const int side = saved->readFEN(fen);
    if (side == 0 || side == 1) board.layOut(*saved);
    g_handlerMsg->setTimeout(
        [room, continueAction, newAction] {
            if (!room.lock()) return;
            QLOG("Quorlin::join game check fen");
            g_layerMgr->showDialogBox(
                LocalizedStrings::getLocalization("CONTINUE_GAME"), [continueAction, newAction](int result) {
                    g_handlerMsg->addMessage(result == 1 ? continueAction : newAction, {});
                });
        },
        0.5);
}

} // namespace SavedGameOffer
