/*
 * Draws the board as text, top row first, by reading the engine's current squares. Point rows
 * alternate with separator rows, and both use a two-character margin and three characters between
 * files, so that the columns line up.
 */
#include "Classes/Game/Logic/AI/AI_Kite/KiteBoardText.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"

namespace kite {

namespace {

char pieceLetter(int piece) {
    if (piece == 0) return '+';
    static constexpr char kLetters[] = {'k', 'r', 'c', 'h', 'a', 'e', 'p'};
    // The letters must stay in the order of the Kind values, which index them.
    const char letter = kLetters[static_cast<int>(kindOf(piece))];
    return (piece & kRed) ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// The separator line between row y and row y - 1, with the palace diagonals.
std::string betweenRows(int y) {
    std::string line = "  ";
    for (int x = 0; x < kFiles; ++x) {
        line += '|';
        if (x == kFiles - 1) break;
        // The palace spans files 3 to 5, so its squares lie right of x = 3 and x = 4, in the two
        // gaps at each end of the board.
        const bool palace = (x == 3 || x == 4) && (y == 9 || y == 8 || y == 2 || y == 1);
        if (!palace) {
            line += "   ";
            continue;
        }
        // "\" runs from the top left to the bottom right of a palace square.
        const bool falling = (x == 3) == (y == 9 || y == 2);
        // For y = 9 this gives "\" then "/", for y = 8 "/" then "\": together an X through the
        // palace centre.
        line += falling ? " \\ " : " / ";
    }
    return line;
}

} // namespace

std::string BoardText() {
    std::string text = "\n";
    for (int y = kRows - 1; y >= 0; --y) {
        text += static_cast<char>('0' + y);
        text += ' ';
        for (int x = 0; x < kFiles; ++x) {
            if (x) text += "---";
            text += pieceLetter(at(square(x, y)));
        }
        text += '\n';
        if (y) text += betweenRows(y) + '\n';
    }
    text += "  a   b   c   d   e   f   g   h   i\n";
    return text;
}

void LogBoard() {
    QLOG("%s", BoardText().c_str());
}

} // namespace kite
