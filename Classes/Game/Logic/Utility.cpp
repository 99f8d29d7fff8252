/*
 * Table lookups and character arithmetic that turn piece indices and cell ids into kinds, letters
 * and move strings, and move strings back into cells.
 */
#include "Classes/Game/Logic/Utility.h"

#include "Classes/Game/Logic/Notation.h"

int Utility::getChessId(int index) {
    // Index order within a side: king, 2 rooks, 2 cannons, 2 horses, 2 elephants,
    // 2 advisors, 5 pawns.
    static const int kinds[16] = {0, 4, 4, 5, 5, 3, 3, 2, 2, 1, 1, 6, 6, 6, 6, 6};
    if (index < 0 || index > 31) return -1;
    // Both sides share the table: index 20 reads entry 4, a cannon (5).
    return kinds[index % 16];
}

char Utility::chessIndex2char(int index) {
    static const char letters[] = "KRRCCHHEEAAPPPPPkrrcchheeaappppp";
    if (index < 0 || index > 31) return '+';
    return letters[index];
}

std::string Utility::toComputerMove(int from, int to) {
    return Notation::moveText(from, to);
}

std::pair<int, int> Utility::toHumanMove(const std::string& text) {
    if (text.size() < 4) return {-1, -1};
    // "h2e2" gives 7 + 2 * 9 = 25 and 4 + 2 * 9 = 22.
    return {(text[0] - 'a') + (text[1] - '0') * 9, (text[2] - 'a') + (text[3] - '0') * 9};
}
