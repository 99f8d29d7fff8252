#pragma once
// Stateless conversions between cell ids, piece indices, FEN letters and move strings.
// (Where a point lies on a screen is the board view's BoardGeometry.)
#include <string>
#include <utility>

class Utility {
public:
    // column + row * 9, unchecked.
    static int getIdByRowCol(int row, int col) { return col + row * 9; }
    // Kind of a piece index (0 king, 1 advisor, 2 elephant, 3 horse, 4 rook, 5 cannon,
    // 6 pawn), -1 outside 0 to 31.
    static int getChessId(int index);
    // -1 for a negative index, 1 above 15, else 0.
    static int getPlayerId(int index) { return index < 0 ? -1 : (index > 15 ? 1 : 0); }
    // FEN letter of a piece index; '+' for anything else.
    static char chessIndex2char(int index);
    static int getColByChar(char letter) { return letter - 'a'; }
    // Four-character move string ("h2e2"); empty when an id is outside 0 to 89.
    static std::string toComputerMove(int from, int to);
    // Cell ids of a move string, unchecked; (-1, -1) for a text shorter than four.
    static std::pair<int, int> toHumanMove(const std::string& text);
};
