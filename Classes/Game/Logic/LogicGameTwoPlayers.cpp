// Two players on one device: the set-up of their game and the count of its result. The
// rest of the sequence is the normal game's, told apart by twoPlayers() where it differs
// (no computer turn, no hint, a take back of one ply, nothing saved).
#include "Classes/Game/Logic/LogicGame.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GlobalHandles.h"

void LogicGame::releaseEngine() {
    dropSearch();
    engine_.reset();
    hintEngine_.reset();
    searchEngine_.reset();
}

void LogicGame::processInitTwoPlayers(const std::string& fen) {
    resetGame();
    releaseEngine();
    int side = fen.empty() ? -1 : readSavedFEN(fen);
    const bool fromPosition = side == 0 || side == 1;
    if (!fromPosition) {
        if (!fen.empty())
            QLOG("position unreadable, two players start from the start position: %s", fen.c_str());
        resetGame();
        side = readFEN(kStartFEN);
    }
    playerTurn_ = side == 1 ? 1 : 0;
    // Both colours are the players'; the result is told as red's (a win is red's win).
    humanColour_ = 0;
    gameBoss_ = 0;
    setUp_ = true;
    freshSetUp_ = false;
    QLOG("two players set up, side to move %d", playerTurn_);
    post(fromPosition ? SCREEN_INIT_GAME_FEN : SCREEN_INIT_GAME);
}

void LogicGame::countTwoPlayerResult() {
    // result: 2 red won (black had no move, or lost otherwise), 1 black won, 0 a draw.
    const int winner = result == 2 ? 0 : result == 1 ? 1 : -1;
    if (g_userInfo) g_userInfo->incTwoPlayerMatch(winner);
    playerTurn_ = 0;
}
