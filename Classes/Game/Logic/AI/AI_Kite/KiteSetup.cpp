/*
 * Turns a list of placed pieces into the engine's global position, and reads such a list off a
 * rules board. Validation fills only local arrays, so every refusal comes before the first global
 * is touched. After that InitGame runs, and the position it left is replaced piece by piece.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"

#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

#include <array>
#include <cstring>

namespace kite {

namespace {

// The first piece index of each board-record kind, and how many there are.
constexpr int kFirstIndexOfKind[7] = {kKingIndex, kFirstAdvisor, kFirstElephant, kFirstHorse,
                                      kFirstRook, kFirstCannon,  kFirstPawn};
constexpr int kCountOfKind[7] = {1, 2, 2, 2, 2, 2, 5};

} // namespace

bool SetupPosition(const std::vector<PlacedPiece>& pieces, int sideToMove) {
    if (sideToMove != 0 && sideToMove != 1) return false;
    std::array<int, kPieceNumbers> placedAt{};
    placedAt.fill(kCaptured);
    std::array<bool, kSquareCount> taken{};
    int used[2][7] = {};
    for (const PlacedPiece& p : pieces) {
        if (p.side < 0 || p.side > 1 || p.kind < 0 || p.kind > 6) return false;
        if (p.x < 0 || p.x >= kFiles || p.y < 0 || p.y >= kRows) return false;
        const int s = square(p.x, p.y);
        if (taken[static_cast<size_t>(s)]) return false;
        if (used[p.side][p.kind] >= kCountOfKind[p.kind]) return false;
        // The count so far picks the next number of the kind: a second black horse gets 32 + 5 + 1
        // = 38.
        const int number = (p.side == 0 ? kRed : kBlack) + kFirstIndexOfKind[p.kind] + used[p.side][p.kind]++;
        taken[static_cast<size_t>(s)] = true;
        placedAt[static_cast<size_t>(number)] = s;
    }
    // The loop already refuses a second king, so this catches a missing one.
    if (used[0][0] != 1 || used[1][0] != 1) return false;

    InitGame();
    // Clearing through pos, before it is overwritten, leaves the guard bytes alone.
    for (int p = kRed; p < kPieceNumbers; ++p) {
        if (pos[p] != kCaptured) at(pos[p]) = 0;
    }
    std::memset(pos, kCaptured, sizeof pos);
    materialIndex = kFullMaterialIndex;
    hashKeyL = 0;
    int balance = 0;
    for (int p = kRed; p < kPieceNumbers; ++p) {
        const int s = placedAt[static_cast<size_t>(p)];
        if (s == kCaptured) {
            // The index starts at the full set, so each absent piece takes its share off.
            materialIndex -= mval[static_cast<size_t>(p)];
            continue;
        }
        at(s) = static_cast<uint8_t>(p);
        pos[p] = static_cast<uint8_t>(s);
        hashKeyL ^= key(p, s);
        balance += (p & kRed) ? pst(p, s) : -pst(p, s);
    }
    Side = sideToMove == 0 ? kRed : kBlack;
    // stm is the side not to move: with red to move, 16 ^ 48 = 32.
    stm = Side ^ kBothSides;
    // The balance is red minus black, so it is negated when black moves.
    difEval = Side == kRed ? balance : -balance;
    return true;
}

std::vector<PlacedPiece> PiecesOf(const GameRule& board) {
    std::vector<PlacedPiece> pieces;
    for (int id = 0; id < 90; ++id) {
        const int index = board.getCell(id)->getIndex();
        // A negative index is an empty cell; id 40 gives file 4, row 4.
        if (index >= 0)
            pieces.push_back({Utility::getPlayerId(index), Utility::getChessId(index), id % 9, id / 9});
    }
    return pieces;
}

} // namespace kite
