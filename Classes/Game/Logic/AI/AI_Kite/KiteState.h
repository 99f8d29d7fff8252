#pragma once
// The whole state of the Kite engine: the game position with its incremental
// bookkeeping, the repetition stack, the take-back history, the search stacks and the
// clock. It is process-wide storage, so at most one Kite game is played at a time.
//
// Squares are s = x + 20 * y, file x 0 to 8 ("a" to "i"), row y 0 to 9 (red's back rank
// is row 0). The board `bord` is indexed by 42 + s: every row of 20 bytes holds two guard
// columns, the nine points, two guard columns and seven bytes that stay 0; two guard
// rows lie below row 0 and two above row 9. Guards hold 48, an empty point 0.
//
// A piece number is a side bit (16 red, 32 black) plus an index: 0 king, 1 and 2 rooks,
// 3 and 4 cannons, 5 and 6 horses, 7 and 8 advisors, 9 and 10 elephants, 11 to 15 pawns.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kite {

inline constexpr int kRowStride = 20;
inline constexpr int kBoardOffset = 42;
inline constexpr int kBoardBytes = 273;
// Every square x + 20 * y of a point is below this.
inline constexpr int kSquareCount = 190;
inline constexpr int kFiles = 9;
inline constexpr int kRows = 10;

inline constexpr int kRed = 16;
inline constexpr int kBlack = 32;
inline constexpr int kBothSides = 48;
inline constexpr int kGuard = 48;
inline constexpr int kPieceNumbers = 48;
// The `pos` entry of a captured piece.
inline constexpr int kCaptured = 255;

inline constexpr int kRepStackSize = 1000;
inline constexpr int kMoveStackSize = 51200;
inline constexpr int kMoveSlice = 256;
// Search levels that fit the move stack (one slice of 256 entries each).
inline constexpr int kMaxLevels = kMoveStackSize / kMoveSlice;
// Repetition entries kept free for the search: the game's own entries never go below.
inline constexpr int kRepSearchReserve = kMaxLevels + 1;
inline constexpr int kHistorySize = 65536;

// Piece indices (the number without its side bits).
enum PieceIndex : int {
    kKingIndex = 0,
    kFirstRook = 1,
    kFirstCannon = 3,
    kFirstHorse = 5,
    kFirstAdvisor = 7,
    kFirstElephant = 9,
    kFirstPawn = 11,
    kLastPawn = 15,
};

constexpr int square(int x, int y) {
    return x + kRowStride * y;
}
constexpr int fileOf(int s) {
    return s % kRowStride;
}
constexpr int rowOf(int s) {
    return s / kRowStride;
}
constexpr int indexOf(int piece) {
    return piece & 15;
}
// A move word: to-square in bits 0 to 7, from-square in bits 8 to 15.
constexpr int packMove(int from, int to) {
    return (from << 8) | to;
}
constexpr int moveFrom(int move) {
    return (move >> 8) & 255;
}
constexpr int moveTo(int move) {
    return move & 255;
}

// One game move, for take-back: the move and the state before it.
struct histMove {
    int move;
    uint32_t hashKeyL;
    int difEval;
    int revMovCnt;
    int materialIndex;
    int fromPiece;
    int toPiece;
    int moveSP;
    int fromPos;
    int toPos;
};

extern uint8_t bord[kBoardBytes];
// The board point of square s (s may reach into the guard band, -42 to 230).
inline uint8_t& at(int s) {
    return bord[kBoardOffset + s];
}

extern uint8_t pos[kPieceNumbers];
extern int Side;
extern int stm;
extern int difEval;
extern int materialIndex;
extern uint32_t hashKeyL;
extern int revMovCnt;
extern uint32_t repStack[kRepStackSize];
extern uint8_t repCheck[kRepStackSize];
extern int repSP;
extern int gameMove;
extern int GamePtr;
extern std::vector<histMove> g_history;
extern int moveSP;
extern uint32_t moveStack[kMoveStackSize];
extern int history[kHistorySize];
extern int killer[kMaxLevels + 1][2];
extern int level;
extern int64_t nodeCnt;
extern int initDone;

extern int MaxDepth;
extern int MaxTime;
extern int MaxMoves;
extern int TimeInc;
extern int TimeLeft;
extern int MovesLeft;
extern int64_t Ticks;
extern int tlim;
extern int tlim2;
// A fixed thinking time per move in milliseconds, in place of the period clock when it
// is above 0: the search stops at it with its best move so far, and starts no new
// iteration after a quarter of it (0 at start-up: the period clock).
extern int MoveBudget;

extern int Post;
extern int Randomize;
// The beginner (1): looks one move ahead without the replies, weighs each move with a
// noise of up to BeginnerNoise units either way and overlooks some captures (0 at
// start-up: the full search).
extern int Beginner;
extern int BeginnerNoise;
extern int p1, p2, p3, p4;

// The text of the engine's last move in this game (empty before its first move).
extern std::string lastMoveText;

// The game controller's game-over flag: read at every search node, set on resignation.
// Null means no flag.
void SetGameOverFlag(std::atomic<bool>* flag);
std::atomic<bool>* GameOverFlag();
bool GameOverRequested();

} // namespace kite
