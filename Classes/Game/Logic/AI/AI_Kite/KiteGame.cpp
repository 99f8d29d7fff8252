/*
 * Keeps the game position that the search starts from: it sets up the board, plays and takes back
 * game moves, and converts between move strings and packed move words. The state is in globals
 * shared with Search, so the board, pos, difEval, key, material index and repetition stack have to
 * change together. InitGame comes first and builds the tables when needed. A move is then handed
 * over in gameMove and applied by MakeMove, whose history record lets UnMakeMove restore what it
 * changed.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteEval.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"
#include "Classes/Game/Logic/Notation.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kite {

namespace {

// The key is not summed from the pieces: moves XOR their differences into this base. The side to
// move is not part of it, so RepetitionVerdict compares only every second entry.
constexpr uint32_t kStartKey = 89556;

// Piece numbers of red's back rank from file 0 to 8; black adds 16.
constexpr int kBackRank[kFiles] = {17, 21, 25, 23, 16, 24, 26, 22, 18};

// Writes both views of the position, square to piece and piece to square. It clears no earlier
// square, so the piece must not be on the board yet.
void place(int piece, int s) {
    at(s) = static_cast<uint8_t>(piece);
    pos[piece] = static_cast<uint8_t>(s);
}

std::string recordText(const histMove& h) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s piece %d captured %d key %08x", MoveText(h.move).c_str(),
                  h.fromPiece, h.toPiece, h.hashKeyL);
    return buffer;
}

} // namespace

void InitEngine() {
    InitKeys();
    InitMaterial();
    initDone = 1;
}

void DeInitEngine() {
    initDone = 0;
}

void InitGame() {
    if (!initDone) InitEngine();
    for (int i = 0; i < kBoardBytes; ++i) {
        const int column = i % kRowStride;
        const int x = column - 2;
        const int y = i / kRowStride - 2;
        const bool point = x >= 0 && x < kFiles && y >= 0 && y < kRows;
        // The guard values around the 9 by 10 points stop sliding pieces and catch jumps off the
        // edge without range tests.
        bord[i] = point ? 0 : (column <= 12 ? kGuard : 0);
    }
    std::memset(pos, kCaptured, sizeof pos);
    for (int x = 0; x < kFiles; ++x) {
        place(kBackRank[x], square(x, 0));
        place(kBackRank[x] + 16, square(x, 9));
    }
    place(kRed + kFirstCannon, square(1, 2));
    place(kRed + kFirstCannon + 1, square(7, 2));
    place(kBlack + kFirstCannon, square(1, 7));
    place(kBlack + kFirstCannon + 1, square(7, 7));
    for (int i = 0; i < 5; ++i) {
        place(kRed + kFirstPawn + i, square(2 * i, 3));
        place(kBlack + kFirstPawn + i, square(2 * i, 6));
    }
    Side = kRed;
    stm = kBlack;
    difEval = 0;
    GamePtr = 0;
    revMovCnt = 0;
    repSP = kRepStackSize;
    std::memset(repStack, 0, sizeof repStack);
    std::memset(repCheck, 0, sizeof repCheck);
    hashKeyL = kStartKey;
    materialIndex = kFullMaterialIndex;
    gameMove = 0;
    moveSP = 0;
    level = 0;
    std::memset(killer, 0, sizeof killer);
    g_history.clear();
    lastMoveText.clear();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Search draws its root noise from lrand48, so the clock seed lets games differ from run to
    // run.
    srand48(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    MovesLeft = MaxMoves;
    // This is a copy: a later SetMaxDepth changes MaxTime but not TimeLeft.
    TimeLeft = MaxTime;
}

void SetMaxDepth(int depth) {
    MaxDepth = depth;
    MoveBudget = 0;
    Beginner = 0;
    switch (depth) {
    case 2:
        MaxTime = 30000;
        break;
    case 4:
        MaxTime = 50000;
        break;
    case 6:
        MaxTime = 100000;
        break;
    case 8:
        MaxTime = 200000;
        break;
    default:
        MaxTime = 1000000;
        break;
    }
}

void PushGameRepetition(uint32_t key, int inCheck) {
    if (repSP - 1 < kRepSearchReserve) {
        // The stack grows downward, with the newest entry at repSP. Moving all but the oldest
        // entry up one slot overwrites the oldest at kRepStackSize - 1 and frees the slot for the
        // new one.
        const size_t kept = static_cast<size_t>(kRepStackSize - 1 - repSP);
        std::memmove(repStack + repSP + 1, repStack + repSP, kept * sizeof repStack[0]);
        std::memmove(repCheck + repSP + 1, repCheck + repSP, kept * sizeof repCheck[0]);
        ++repSP;
    }
    --repSP;
    repStack[repSP] = key;
    repCheck[repSP] = static_cast<uint8_t>(inCheck);
}

void PopGameRepetition() {
    // Dropped entries can leave fewer here than there are moves in g_history, so take-backs may
    // reach an empty stack.
    if (repSP >= kRepStackSize) return;
    repStack[repSP] = 0;
    repCheck[repSP] = 0;
    ++repSP;
}

void MakeMove() {
    const int from = moveFrom(gameMove);
    const int to = moveTo(gameMove);
    const int mover = at(from);
    const int victim = at(to);
    // Recorded before anything changes, because UnMakeMove copies these values back instead of
    // reversing the arithmetic.
    g_history.push_back(histMove{gameMove, hashKeyL, difEval, revMovCnt, materialIndex, mover, victim, moveSP,
                                 pos[mover], pos[victim]});
    QLOG("COMP MAKE MOVE %d", static_cast<int>(g_history.size()));
    // The score is from the view of the side to move, hence the negation: 10, plus 5 for the
    // better square and 100 for the victim, becomes -115 for the opponent.
    difEval = -(difEval + pst(mover, to) - pst(mover, from) + pst(victim, to));
    hashKeyL ^= key(mover, from) ^ key(mover, to) ^ key(victim, to);
    // Must run before the board and Side change: the flag says whether the mover was in check
    // before this move, as in Search, while the key is already that of the new position.
    PushGameRepetition(hashKeyL, StupidInCheck(Side, pos[Side + kKingIndex]));
    materialIndex -= mval[victim];
    pos[mover] = static_cast<uint8_t>(to);
    // On a quiet move victim is 0 and this writes pos[0], which belongs to no piece.
    pos[victim] = kCaptured;
    // Limits how far back RepetitionVerdict looks, since no position from before a capture can
    // recur.
    revMovCnt = victim ? 0 : revMovCnt + 1;
    at(to) = static_cast<uint8_t>(mover);
    at(from) = 0;
    Side ^= kBothSides;
    GamePtr += 1;
}

int UnMakeMove() {
    if (g_history.empty()) return 0;
    const histMove h = g_history.back();
    g_history.pop_back();
    QLOG("unMakeMove %s", recordText(h).c_str());
    hashKeyL = h.hashKeyL;
    difEval = h.difEval;
    moveSP = h.moveSP;
    revMovCnt = h.revMovCnt;
    materialIndex = h.materialIndex;
    // The last move is now the one that led to the restored position.
    gameMove = g_history.empty() ? 0 : g_history.back().move;
    at(moveFrom(h.move)) = static_cast<uint8_t>(h.fromPiece);
    at(moveTo(h.move)) = static_cast<uint8_t>(h.toPiece);
    pos[h.fromPiece] = static_cast<uint8_t>(h.fromPos);
    pos[h.toPiece] = static_cast<uint8_t>(h.toPos);
    PopGameRepetition();
    Side ^= kBothSides;
    stm ^= kBothSides;
    GamePtr -= 1;
    return 1;
}

std::string MoveText(int move) {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    if (fileOf(from) > 8 || fileOf(to) > 8) return {}; // the guard band is no board point
    return Notation::moveText(fileOf(from) + rowOf(from) * 9, fileOf(to) + rowOf(to) * 9);
}

int ParseMove(const std::string& text) {
    int from = 0, to = 0;
    if (!Notation::parseMoveText(text, from, to)) return -1;
    // Points are numbered row * 9 + file, so 20 is file 2, row 2.
    return packMove(square(from % 9, from / 9), square(to % 9, to / 9));
}

void OnOpponentMove(const std::string& text) {
    const int move = ParseMove(text);
    // Returns before gameMove is touched, so a refused text leaves the position as it was.
    if (move < 0) {
        QLOG("Bad move syntax: %s", text.c_str());
        return;
    }
    gameMove = move;
    MakeMove();
    QLOG("kite::OnOpponentMove %d", Side);
}

void OnOpponentUnMove() {
    UnMakeMove();
}

} // namespace kite
