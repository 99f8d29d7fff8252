/*
 * Gives the engine's process-wide variables their storage and start-up values, and keeps the
 * pointer through which the search can see a game-over flag owned elsewhere.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"

namespace kite {

uint8_t bord[kBoardBytes];
uint8_t pos[kPieceNumbers];
int Side = kRed;
int stm = kBlack;
int difEval = 0;
int materialIndex = 0;
uint32_t hashKeyL = 0;
int revMovCnt = 0;
uint32_t repStack[kRepStackSize];
uint8_t repCheck[kRepStackSize];
// One past the last entry means empty: the stack fills from the highest index down.
int repSP = kRepStackSize;
int gameMove = 0;
int GamePtr = 0;
std::vector<histMove> g_history;
int moveSP = 0;
uint32_t moveStack[kMoveStackSize];
int history[kHistorySize];
int killer[kMaxLevels + 1][2];
int level = 0;
int64_t nodeCnt = 0;
int initDone = 0;

int MaxDepth = 60;
int MaxTime = 1000000;
int MaxMoves = 80;
int TimeInc = 1000;
int TimeLeft = 1000000;
int MovesLeft = 80;
int64_t Ticks = 0;
int tlim = 0;
int tlim2 = 0;
int MoveBudget = 0;

int Post = 1;
int Randomize = 1;
int Beginner = 0;
int BeginnerNoise = 0;
int p1 = 0, p2 = 0, p3 = 0, p4 = 0;

std::string lastMoveText;

namespace {
std::atomic<std::atomic<bool>*> g_gameOverFlag{nullptr};
}

void SetGameOverFlag(std::atomic<bool>* flag) {
    g_gameOverFlag.store(flag, std::memory_order_release);
}

std::atomic<bool>* GameOverFlag() {
    return g_gameOverFlag.load(std::memory_order_acquire);
}

// Loads the pointer once, so the null test and the read use the same flag even if another thread
// swaps it in between. The flag must stay alive while it is registered.
bool GameOverRequested() {
    std::atomic<bool>* flag = g_gameOverFlag.load(std::memory_order_acquire);
    return flag && flag->load(std::memory_order_acquire);
}

} // namespace kite
