#pragma once
// Kite's piece tables: kinds, move-generation codes, piece-square values (taken from the
// Crane tables), material weights, the material table and the repetition keys.
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"

#include "Classes/Game/Logic/AI/PieceSquareTables.h"

#include <array>
#include <cstdint>

namespace kite {

enum class Kind : uint8_t { King, Rook, Cannon, Horse, Advisor, Elephant, Pawn };

inline constexpr std::array<Kind, 16> kKindOfIndex = {
    Kind::King,  Kind::Rook,    Kind::Rook,    Kind::Cannon,   Kind::Cannon,   Kind::Horse,
    Kind::Horse, Kind::Advisor, Kind::Advisor, Kind::Elephant, Kind::Elephant, Kind::Pawn,
    Kind::Pawn,  Kind::Pawn,    Kind::Pawn,    Kind::Pawn};

constexpr Kind kindOf(int piece) {
    return kKindOfIndex[static_cast<size_t>(indexOf(piece))];
}

// Move-generation code per piece number (and the guard, 48): 15 rooks, 79 cannons,
// 16 horses, 0 otherwise. Bit 6 marks the cannon, bits 0-3 the sliders, bit 4 the horse.
inline constexpr std::array<uint8_t, kPieceNumbers + 1> code = [] {
    std::array<uint8_t, kPieceNumbers + 1> c{};
    for (int p = kRed; p < kPieceNumbers; ++p) {
        switch (kindOf(p)) {
        case Kind::Rook:
            c[static_cast<size_t>(p)] = 15;
            break;
        case Kind::Cannon:
            c[static_cast<size_t>(p)] = 79;
            break;
        case Kind::Horse:
            c[static_cast<size_t>(p)] = 16;
            break;
        default:
            break;
        }
    }
    return c;
}();

constexpr bool isRook(int piece) {
    return code[static_cast<size_t>(piece)] == 15;
}
constexpr bool isCannon(int piece) {
    return code[static_cast<size_t>(piece)] == 79;
}
constexpr bool isHorse(int piece) {
    return code[static_cast<size_t>(piece)] == 16;
}
// A piece of the side other than `side` (never the guard, which carries both bits).
constexpr bool isEnemy(int piece, int side) {
    return piece != 0 && (piece & side) == 0;
}

// The Crane kind (0 king, 1 advisor, 2 elephant, 3 horse, 4 rook, 5 cannon, 6 pawn).
constexpr int craneKind(Kind k) {
    switch (k) {
    case Kind::King:
        return 0;
    case Kind::Advisor:
        return 1;
    case Kind::Elephant:
        return 2;
    case Kind::Horse:
        return 3;
    case Kind::Rook:
        return 4;
    case Kind::Cannon:
        return 5;
    case Kind::Pawn:
        return 6;
    }
    return 0;
}

// Piece-square values per piece number and square; numbers 0 to 15 (0 = an empty
// point) are all 0. A red piece on (x, y) takes the Crane value at Crane row 9 - y,
// file x; a black piece the value at Crane row y, file 8 - x.
using PieceSquareTable = std::array<std::array<uint8_t, kSquareCount>, kPieceNumbers>;
inline constexpr PieceSquareTable PST = [] {
    PieceSquareTable t{};
    for (int p = kRed; p < kPieceNumbers; ++p) {
        const int kind = craneKind(kindOf(p));
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kFiles; ++x) {
                const bool red = (p & kRed) != 0;
                const int row = red ? 9 - y : y;
                const int file = red ? x : 8 - x;
                t[static_cast<size_t>(p)][static_cast<size_t>(square(x, y))] =
                    Crane::kPieceSquareValues[kind][row][file];
            }
        }
    }
    return t;
}();

inline int pst(int piece, int s) {
    return PST[static_cast<size_t>(piece)][static_cast<size_t>(s)];
}

// Material weights, subtracted from `materialIndex` when a piece is captured. The low
// half counts red's attackers with black's defenders, the high half the reverse.
inline constexpr std::array<int, kPieceNumbers> mval = [] {
    std::array<int, kPieceNumbers> m{};
    for (int p = kRed; p < kPieceNumbers; ++p) {
        const bool red = (p & kRed) != 0;
        const int attack = red ? 1 : 65536;
        const int defence = red ? 65536 : 1;
        switch (kindOf(p)) {
        case Kind::Rook:
            m[static_cast<size_t>(p)] = 81 * attack;
            break;
        case Kind::Cannon:
            m[static_cast<size_t>(p)] = 27 * attack;
            break;
        case Kind::Horse:
            m[static_cast<size_t>(p)] = 9 * attack;
            break;
        case Kind::Pawn:
            m[static_cast<size_t>(p)] = 243 * attack;
            break;
        case Kind::Advisor:
            m[static_cast<size_t>(p)] = 3 * defence;
            break;
        case Kind::Elephant:
            m[static_cast<size_t>(p)] = 1 * defence;
            break;
        case Kind::King:
            break;
        }
    }
    return m;
}();

// `materialIndex` of the full armies.
inline constexpr int kFullMaterialIndex = 0x05B105B1;

// The material table, indexed by one half of `materialIndex`: 81 rooks + 27 cannons +
// 9 horses + 3 opposing advisors + opposing elephants + 243 pawns.
inline constexpr int kMaterialEntries = 1458;
extern int8_t materialTable[kMaterialEntries];

// The value of one material-table entry (counts 0 to 2, pawns 0 to 5).
constexpr int materialValue(int R, int K, int H, int A, int E, int P) {
    const int x = 2 * R + K + H + P;
    const int z = 2 * (R + K + H) + A + E + P;
    const int base = (8 * R + 2 * K + 4 * H + 3 * P >= 2 * (A + E))
                         ? 10 * R + 5 * P
                         : -38 * R - 12 * K - 24 * H + 12 * A + 12 * E - 13 * P;
    return base + (A + E) * ((13 - x) * (13 - x) / 10 - 5) + K * (10 - (z - 20) * (z - 20) / 10);
}

// Fills `materialTable`.
void InitMaterial();

// Repetition keys: 900 pseudo-random words. The key of piece p on square s is
// Zob[zobOffset[p] + s]. The words past the 900 stay 0: they are the keys of an empty
// point (offset 900) and of a piece standing outside its area after an unchecked move.
inline constexpr int kZobWords = 900;
extern uint32_t Zob[kZobWords + kSquareCount];

inline constexpr std::array<int, kPieceNumbers> zobOffset = [] {
    std::array<int, kPieceNumbers> o{};
    for (int p = 0; p < kPieceNumbers; ++p)
        o[static_cast<size_t>(p)] = kZobWords;
    for (int p = kRed; p < kPieceNumbers; ++p) {
        const bool red = (p & kRed) != 0;
        int k = 0;
        switch (kindOf(p)) {
        case Kind::King:
            k = red ? 828 : 692;
            break;
        case Kind::Rook:
            k = red ? 0 : 10;
            break;
        case Kind::Cannon:
            k = red ? 200 : 210;
            break;
        case Kind::Horse:
            k = red ? 400 : 410;
            break;
        case Kind::Advisor:
            k = red ? 718 : 582;
            break;
        case Kind::Elephant:
            k = red ? 701 : 710;
            break;
        case Kind::Pawn:
            k = red ? 700 : 600;
            break;
        }
        o[static_cast<size_t>(p)] = k;
    }
    return o;
}();

inline uint32_t key(int piece, int s) {
    return Zob[zobOffset[static_cast<size_t>(piece)] + s];
}

// Draws the keys from the process generator (lrand48).
void InitKeys();

} // namespace kite
