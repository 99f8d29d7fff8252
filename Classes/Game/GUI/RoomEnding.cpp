#include "Classes/Game/GUI/RoomEnding.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/RoomButtons.h"
#include "Classes/Game/GUI/RoomClocks.h"
#include "Classes/Game/GUI/RoomEffects.h"
#include "Classes/Game/GUI/RoomPanels.h"
#include "Classes/Game/GUI/RoomStartControl.h"
#include "Classes/Game/GUI/SetPositionTexts.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"

namespace {

bool playingSetPosition() {
    return g_logic->getGameType() == 1;
}

} // namespace

void RoomEnding::showResultEffect(int action) {
    ending_ = true;
    // Only Back answers during the result effect.
    parts_.buttons.set(false, false, false, true);
    Toast::removeToast();
    // Two players: red wins when black has lost (the controller's "win"), and so on.
    const bool two = g_logic->twoPlayers();
    const int kind = action == LogicGame::SCREEN_DRAW   ? RoomEffects::DRAW
                     : action == LogicGame::SCREEN_LOSE ? (two ? RoomEffects::BLACK_WINS : RoomEffects::LOSE)
                                                        : (two ? RoomEffects::RED_WINS : RoomEffects::WIN);
    if (kind == RoomEffects::WIN && playingSetPosition())
        solvedText_ = SetPositionTexts::solvedNotice(parts_.clocks.playerSeconds());
    offerSolution_ = kind == RoomEffects::LOSE && playingSetPosition();
    parts_.effects.play(kind, [] { g_logic->resultShown(); });
}

void RoomEnding::showEnd() {
    // A set position solved keeps its mate on the board under the "Solved" notice: the
    // next position is set up as the notice is answered.
    if (showGameEnded()) return;
    const int next = playingSetPosition()    ? LogicGame::INIT_CO_THE
                     : g_logic->twoPlayers() ? LogicGame::INIT_TWO_PLAYERS
                                             : LogicGame::INIT_GAME;
    g_handlerMsg->addMessage(next, {}, 0.f);
}

void RoomEnding::endNow() {
    if (ending_) showGameEnded();
}

bool RoomEnding::showGameEnded() {
    ending_ = false;
    Toast::removeToast();
    parts_.start.allow(false); // until the next game is set up
    parts_.clocks.stop(playingSetPosition());
    parts_.start.show(true);
    parts_.buttons.set(false, false, false, true);
    parts_.board.marks().clearLastMoves();
    parts_.board.marks().clearCheck();
    const bool noticeShown = !solvedText_.empty() && showSolved(std::exchange(solvedText_, {}));
    if (offerSolution_ && !g_logic->shippedLine().moves.empty()) {
        g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("SHOW_SOLUTION_ASK"),
                                  [show = parts_.showSolution](int answer) {
                                      if (answer == 1 && show) show();
                                  });
    }
    offerSolution_ = false;
    // A won normal game may have raised the boss progress: the player's panel shows it.
    parts_.panels.showProgress();
    return noticeShown;
}

bool RoomEnding::showSolved(const std::string& text) {
    auto* notice = dynamic_cast<GUIDialog*>(g_layerMgr->showSolvedNotice());
    if (!notice) return false;
    notice->showChoice(
        SetPositionTexts::solvedTitle(), text, LocalizedStrings::getLocalization("BTN_NEXT_POSITION"),
        LocalizedStrings::getLocalization("BTN_POSITION_LIST"), [startNext = parts_.startNext](int choice) {
            // Whatever the answer, the next position is set up (a tile of the list sets up
            // its own after it; Next starts it once it is).
            g_handlerMsg->addMessage(LogicGame::INIT_CO_THE, {}, 0.f);
            if (choice == GUIDialog::kFirstChoice && startNext) startNext();
            if (choice == GUIDialog::kSecondChoice) g_layerMgr->showSetPositionList();
        });
    return true;
}
