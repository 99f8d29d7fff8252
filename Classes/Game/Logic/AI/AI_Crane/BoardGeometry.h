#pragma once
// The 16 x 16 mailbox of the Crane engine. A square is a byte: (row + 3) * 16 + (file + 3),
// row 0 being the first FEN rank (black's back rank) and file 0 the first square of a
// rank, so the playing area is rows 3 to 12 and columns 3 to 11. Red's half is the half
// with bit 0x80 set. A move is from + to * 256.
#include <array>
#include <cstdint>

namespace Crane {

// Piece bytes: side tag (8 red, 16 black) + kind.
enum PieceKind : int { KING = 0, ADVISOR = 1, ELEPHANT = 2, HORSE = 3, ROOK = 4, CANNON = 5, PAWN = 6 };
inline constexpr int RED_TAG = 8;
inline constexpr int BLACK_TAG = 16;

inline constexpr int sideTag(int side) {
    return 8 + (side << 3);
}
inline constexpr int oppSideTag(int side) {
    return 16 - (side << 3);
}
inline constexpr int pieceKind(int piece) {
    return piece & 7;
}
inline constexpr int pieceSide(int piece) {
    return piece >> 4;
} // 0 red, 1 black (piece != 0)

inline constexpr int squareOf(int file, int row) {
    return ((row + 3) << 4) + file + 3;
}
inline constexpr int fileOf(int sq) {
    return (sq & 15) - 3;
}
inline constexpr int rowOf(int sq) {
    return (sq >> 4) - 3;
}
inline constexpr int flipFile(int sq) {
    return (sq & 0xF0) + 14 - (sq & 0x0F);
}

inline constexpr int moveFrom(int mv) {
    return mv & 255;
}
inline constexpr int moveTo(int mv) {
    return mv >> 8;
}
inline constexpr int makeMove(int from, int to) {
    return from + (to << 8);
}
inline constexpr int mirrorMove(int mv) {
    return makeMove(flipFile(moveFrom(mv)), flipFile(moveTo(mv)));
}

inline constexpr std::array<uint8_t, 256> kInBoard = [] {
    std::array<uint8_t, 256> t{};
    for (int row = 3; row <= 12; ++row)
        for (int col = 3; col <= 11; ++col)
            t[(row << 4) + col] = 1;
    return t;
}();

inline constexpr std::array<uint8_t, 256> kInFort = [] {
    std::array<uint8_t, 256> t{};
    for (int row : {3, 4, 5, 10, 11, 12})
        for (int col = 6; col <= 8; ++col)
            t[(row << 4) + col] = 1;
    return t;
}();

inline constexpr bool inBoard(int sq) {
    return kInBoard[sq & 255] != 0;
}
inline constexpr bool inFort(int sq) {
    return kInFort[sq & 255] != 0;
}
// Whether the square lies on the given side's own half.
inline constexpr bool ownHalf(int sq, int side) {
    return ((sq & 0x80) == 0) == (side != 0);
}
inline constexpr bool sameHalf(int a, int b) {
    return ((a ^ b) & 0x80) == 0;
}
inline constexpr int squareForward(int sq, int side) {
    return sq - 16 + (side << 5);
}

inline constexpr int kKingSteps[4] = {-16, -1, 1, 16};
inline constexpr int kAdvisorSteps[4] = {-17, -15, 15, 17};
// Horse moves grouped by the king step that is their blocking square.
inline constexpr int kHorseMoves[4][2] = {{-33, -31}, {-18, 14}, {-14, 18}, {31, 33}};
// Squares from which a horse checks the king, grouped by the advisor step (seen from the
// king) that is the horse's blocking square.
inline constexpr int kHorseChecks[4][2] = {{-33, -18}, {-31, -14}, {14, 31}, {18, 33}};

// Indexed by to - from + 256: 1 king step, 2 advisor step, 3 elephant step.
inline constexpr std::array<int8_t, 512> kLegalSpan = [] {
    std::array<int8_t, 512> t{};
    for (int d : {-16, -1, 1, 16})
        t[256 + d] = 1;
    for (int d : {-17, -15, 15, 17})
        t[256 + d] = 2;
    for (int d : {-34, -30, 30, 34})
        t[256 + d] = 3;
    return t;
}();

// Indexed by to - from + 256: the blocking offset of a horse move, 0 for no horse move.
inline constexpr std::array<int8_t, 512> kHorsePin = [] {
    std::array<int8_t, 512> t{};
    t[256 - 33] = -16;
    t[256 - 31] = -16;
    t[256 - 18] = -1;
    t[256 - 14] = 1;
    t[256 + 14] = -1;
    t[256 + 18] = 1;
    t[256 + 31] = 16;
    t[256 + 33] = 16;
    return t;
}();

// Capture-ordering value by piece kind.
inline constexpr int kCaptureValue[8] = {5, 1, 1, 3, 4, 3, 2, 0};

} // namespace Crane
