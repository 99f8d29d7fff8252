/*
 * Keeps panels, clocks and board orientation in step when two people share the device, reading the
 * game from g_logic and the orientation from the board's flipped().
 */
#include "Classes/Game/GUI/RoomTwoPlayers.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/GUI/RoomClocks.h"
#include "Classes/Game/GUI/RoomPanels.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"

bool RoomTwoPlayers::active() {
    return g_logic && g_logic->twoPlayers();
}

void RoomTwoPlayers::showSides() {
    const bool blackAtBottom = parts_.board.geometry().flipped();
    if (!active()) {
        // Undoes a swap left by an earlier game of two players.
        parts_.clocks.setSwapped(false);
        return;
    }
    parts_.panels.showSides(blackAtBottom);
    parts_.clocks.setSwapped(blackAtBottom);
}

bool RoomTwoPlayers::faceSideToMove() {
    if (!active() || !g_userInfo || g_userInfo->turnBoardEachMove == 0) return false;
    const bool blackToMove = g_logic->playerTurn() == 1;
    // Flipped means black is at the bottom. With black to move on an unflipped board the two
    // differ, so the board is turned; when equal, the mover already faces it.
    if (parts_.board.geometry().flipped() == blackToMove) return false;
    return parts_.turn && parts_.turn();
}

void RoomTwoPlayers::sayTurn() const {
    const bool black = g_logic && g_logic->playerTurn() == 1;
    parts_.board.say(LocalizedStrings::getLocalization(black ? "BLACK_TURN" : "RED_TURN"), 1.f);
}
