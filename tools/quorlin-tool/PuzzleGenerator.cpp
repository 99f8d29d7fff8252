/*
 * Draws random boards until one passes every test. Each round empties board_, places black's king,
 * guards and extra defenders, then red's king, guards and attackers; pick() chooses among free
 * weighted points and place() refuses points that are taken or out of reach. The result is written
 * as FEN and checked, and a failure starts again from an empty board. The draws share one random
 * sequence, so changing their number or order changes what a seed yields.
 */
#include "tools/quorlin-tool/PuzzleGenerator.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "tools/quorlin-tool/PuzzleRules.h"

#include <cctype>

namespace puzzles {

namespace {

int kindOfLetter(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'k':
        return 0;
    case 'a':
        return 1;
    case 'e':
        return 2;
    case 'h':
        return 3;
    case 'r':
        return 4;
    case 'c':
        return 5;
    default:
        return 6;
    }
}

} // namespace

// Occupied points are left out of the total, so the draw lands on a free one; -1 when none is
// left. With advisor weights 4, 4, 3, 1, 1 and point 84 taken, the total is 9, and r = 5 passes 86
// (r becomes 1) and stops at 76.
int PuzzleGenerator::pick(const int* cells, const int* weights, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += board_[cells[i]] == Notation::kEmpty ? weights[i] : 0;
    if (total == 0) return -1;
    int r = uniform(0, total - 1);
    for (int i = 0; i < count; ++i) {
        if (board_[cells[i]] != Notation::kEmpty) continue;
        if (r < weights[i]) return cells[i];
        r -= weights[i];
    }
    return -1;
}

// A negative cell is what pick() returns when its points are all taken, so callers can pass it
// straight on; the piece is then left out.
bool PuzzleGenerator::place(char letter, int cell) {
    if (cell < 0 || board_[cell] != Notation::kEmpty) return false;
    const int side = std::isupper(static_cast<unsigned char>(letter)) ? 0 : 1;
    if (!PuzzleRules::reachable(side, kindOfLetter(letter), cell)) return false;
    board_[cell] = letter;
    return true;
}

std::string PuzzleGenerator::randomPosition() {
    for (;;) {
        board_ = Notation::emptyLetters();
        // Black: king, guards, and up to two more defenders.
        static const int bKing[] = {85, 84, 86, 76, 75, 77};
        static const int bKingW[] = {8, 3, 3, 3, 1, 1};
        place('k', pick(bKing, bKingW, 6));
        static const int bAdvisor[] = {84, 86, 76, 66, 68};
        static const int bAdvisorW[] = {4, 4, 3, 1, 1};
        const int advisors = uniform(0, 4) == 0 ? 0 : uniform(1, 2);
        for (int i = 0; i < advisors; ++i)
            place('a', pick(bAdvisor, bAdvisorW, 5));
        static const int bElephant[] = {83, 87, 67, 63, 71, 47, 51};
        static const int bElephantW[] = {4, 4, 3, 1, 1, 1, 1};
        const int elephants = uniform(0, 2);
        for (int i = 0; i < elephants; ++i)
            place('e', pick(bElephant, bElephantW, 7));
        const int extra = uniform(0, 2);
        for (int i = 0; i < extra; ++i) {
            static const char letters[] = "rhcpp";
            const char letter = letters[uniform(0, 4)];
            // After twenty failed tries the piece is dropped. Cells 0 to 62 are the rows a black
            // pawn can stand on, but before the river place() still turns away the odd columns.
            for (int tries = 0;
                 tries < 20 && !place(letter, letter == 'p' ? uniform(0, 62) : uniform(27, 89)); ++tries) {
            }
        }
        // Red: king, maybe guards, and two to six attackers near the black palace.
        static const int rKing[] = {4, 3, 5, 13, 12, 14};
        static const int rKingW[] = {8, 3, 3, 2, 1, 1};
        // At most two black pawns can stand on these six points, so red's king always finds a free
        // one.
        place('K', pick(rKing, rKingW, 6));
        static const int rAdvisor[] = {3, 5, 13, 21, 23};
        static const int rAdvisorW[] = {3, 3, 3, 1, 1};
        const int rAdvisors = uniform(0, 2);
        for (int i = 0; i < rAdvisors; ++i)
            place('A', pick(rAdvisor, rAdvisorW, 5));
        static const int rElephant[] = {2, 6, 22, 18, 26, 38, 42};
        static const int rElephantW[] = {3, 3, 3, 1, 1, 1, 1};
        const int rElephants = uniform(0, 2);
        for (int i = 0; i < rElephants; ++i)
            place('E', pick(rElephant, rElephantW, 7));
        const int attackers = uniform(2, 6);
        int counts[4] = {};
        const char kinds[] = "RHCP";
        const int caps[] = {2, 2, 2, 5};
        for (int i = 0; i < attackers; ++i) {
            int k = uniform(0, 9);
            // Out of ten draws, two give a rook, three a horse, two a cannon and three a pawn. A
            // kind at its cap uses up its turn without a new draw, so fewer pieces than
            // `attackers` can result.
            k = k < 2 ? 0 : k < 5 ? 1 : k < 7 ? 2 : 3;
            if (counts[k] >= caps[k]) continue;
            for (int tries = 0; tries < 20; ++tries) {
                // Pawns across the river, near the palace; others anywhere in black's half
                // or on red's side rows 2 to 4.
                const int row = k == 3 ? uniform(6, 9) : (uniform(0, 3) == 0 ? uniform(2, 4) : uniform(5, 9));
                const int col = k == 3 ? uniform(2, 6) : uniform(0, 8);
                if (place(kinds[k], row * 9 + col)) {
                    ++counts[k];
                    break;
                }
            }
        }
        if (counts[0] + counts[1] + counts[2] + counts[3] < 2) continue;

        const std::string fen = Notation::writeFEN(board_, 0);
        if (!PuzzleRules::problem(fen).empty()) continue;
        GameRule rule;
        rule.readFEN(fen);
        // PuzzleRules has made this test for black only; here it is made for red.
        if (rule.isCheckMate(0)) continue;
        // At least one black piece besides the king defends.
        int defenders = 0;
        for (char c : board_)
            defenders +=
                (c != Notation::kEmpty && c != 'k' && std::islower(static_cast<unsigned char>(c))) ? 1 : 0;
        if (defenders == 0) continue;
        return fen;
    }
}

} // namespace puzzles
