#pragma once
// Piece bytes of the Tern board: colour + kind. Colour 8 is red (upper-case FEN letters),
// 0 black; kinds 1 pawn, 2 cannon, 3 rook, 4 horse, 5 elephant, 6 advisor, 7 king; 0 is an
// empty square.
namespace tern {

constexpr int BLACK = 0;
constexpr int RED = 8;
constexpr int PAWN = 1, CANNON = 2, ROOK = 3, HORSE = 4, ELEPHANT = 5, ADVISOR = 6, KING = 7;
constexpr int SQUARES = 90;
// Letters by kind; upper case for red.
constexpr const char* PIECE_LETTERS = "+pcrheak";

constexpr int kindOf(int piece) {
    return piece & 7;
}
constexpr int colourOf(int piece) {
    return piece & 8;
}
constexpr int opposite(int colour) {
    return colour ^ 8;
}
// 0 for black, 1 for red: the index of per-colour tables.
constexpr int colourIndex(int colour) {
    return colour == RED ? 1 : 0;
}

} // namespace tern
