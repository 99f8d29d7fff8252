// Pseudo-legal move generation and the pseudo-legality test of moves that come from the
// hash table, the killer slots or the book. Whether a move leaves the mover's king
// attacked is decided by PositionStruct::MakeMove.
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include "Classes/Game/Logic/AI/AI_Crane/LineTables.h"

#include <bit>

namespace Crane {

namespace {

// Writes into the caller's array, which must hold MAX_GEN_MOVES entries; moves beyond that are
// dropped.
struct MoveList {
    uint16_t* moves;
    int count = 0;
    void add(int from, int to) {
        if (count < MAX_GEN_MOVES) moves[count++] = static_cast<uint16_t>(makeMove(from, to));
    }
};

} // namespace

int PositionStruct::GenerateMoves(uint16_t* moves, bool capturesOnly) const {
    MoveList list{moves};
    const int self = sideTag(side);
    const int opp = oppSideTag(side);
    // A destination is taken when it does not hold an own piece, or, for captures only,
    // when it holds an opponent piece.
    auto accept = [&](int piece) { return capturesOnly ? (piece & opp) != 0 : (piece & self) == 0; };
    // Rook and cannon lines in the order of the king steps (-16, -1, +1, +16): the empty
    // points up to the first piece (walking away from the piece), then the capture of the
    // first piece (rook) or of the piece behind it (cannon).
    auto lines = [&](int from, bool cannon) {
        const int row = rowOf(from);
        const int file = fileOf(from);
        const LineNeighbours& onFile = g_fileNeighbours[row][fileBits[file]];
        const LineNeighbours& onRow = g_rowNeighbours[file][rowBits[row]];
        struct Line {
            int first, second, step, end; // end: the index one past the last point of the line
            bool alongFile;
        };
        const Line dirs[4] = {
            {onFile.lower1, onFile.lower2, -1, -1, true},
            {onRow.lower1, onRow.lower2, -1, -1, false},
            {onRow.higher1, onRow.higher2, 1, 9, false},
            {onFile.higher1, onFile.higher2, 1, 10, true},
        };
        for (const Line& d : dirs) {
            const int index = d.alongFile ? row : file;
            // On an open line the walk runs to the edge. With the piece on file 4 and others in
            // its row on files 6 and 8, stop is 6: both kinds may go to 5, then a rook may take on
            // 6 and a cannon on 8.
            const int stop = d.first >= 0 ? d.first : d.end;
            auto squareAt = [&](int i) { return d.alongFile ? squareOf(file, i) : squareOf(i, row); };
            if (!capturesOnly)
                for (int i = index + d.step; i != stop; i += d.step)
                    list.add(from, squareAt(i));
            // A cannon needs a screen and a piece behind it, so either index at -1 means no
            // capture.
            const int target = cannon ? d.second : d.first;
            if (d.first >= 0 && target >= 0 && (squares[squareAt(target)] & opp) != 0)
                list.add(from, squareAt(target));
        }
    };
    for (int block = 0; block < 4; ++block) {
        // Clearing the lowest set bit moves on to the next piece; bit 5 of block 1 is square 69.
        for (uint64_t bits = pieceBits[side][block]; bits != 0; bits &= bits - 1) {
            const int from = (block << 6) + std::countr_zero(bits);
            // Subtracting the side's tag leaves the kind: black rook 20 minus 16 gives 4.
            switch (squares[from] - self) {
            case KING:
                for (int step : kKingSteps) {
                    const int to = from + step;
                    if (inFort(to) && accept(squares[to])) list.add(from, to);
                }
                break;
            case ADVISOR:
                for (int step : kAdvisorSteps) {
                    const int to = from + step;
                    if (inFort(to) && accept(squares[to])) list.add(from, to);
                }
                break;
            case ELEPHANT:
                for (int step : kAdvisorSteps) {
                    // The eye must be empty and on the own half, which stops the elephant at the
                    // river without testing the destination's half.
                    const int eye = from + step;
                    if (!inBoard(eye) || !ownHalf(eye, side) || squares[eye] != 0) continue;
                    const int to = eye + step;
                    if (inBoard(to) && accept(squares[to])) list.add(from, to);
                }
                break;
            case HORSE:
                for (int i = 0; i < 4; ++i) {
                    // An occupied orthogonal neighbour blocks both jumps that pass it.
                    if (squares[from + kKingSteps[i]] != 0) continue;
                    for (int j = 0; j < 2; ++j) {
                        const int to = from + kHorseMoves[i][j];
                        if (inBoard(to) && accept(squares[to])) list.add(from, to);
                    }
                }
                break;
            case ROOK:
                lines(from, false);
                break;
            case CANNON:
                lines(from, true);
                break;
            case PAWN: {
                int to = squareForward(from, side);
                if (inBoard(to) && accept(squares[to])) list.add(from, to);
                // Sideways steps come only after the river, and there is no step back.
                if (!ownHalf(from, side)) {
                    for (int step : {-1, 1}) {
                        to = from + step;
                        if (inBoard(to) && accept(squares[to])) list.add(from, to);
                    }
                }
                break;
            }
            default:
                break;
            }
        }
    }
    return list.count;
}

// Applies the movement rules of GenerateMoves to a single move, so one remembered from another
// position can be tried without generating the list.
bool PositionStruct::LegalMove(int mv) const {
    const int from = moveFrom(mv);
    const int to = moveTo(mv);
    if (!inBoard(from) || !inBoard(to)) return false;
    const int self = sideTag(side);
    const int piece = squares[from];
    if ((piece & self) == 0) return false;
    // Also rejects from == to, for which the line walk below would never arrive.
    if ((squares[to] & self) != 0) return false;
    switch (piece - self) {
    case KING:
        // The difference of two squares lies between -255 and 255, so adding 256 gives an index
        // from 1 to 511.
        return inFort(to) && kLegalSpan[to - from + 256] == 1;
    case ADVISOR:
        return inFort(to) && kLegalSpan[to - from + 256] == 2;
    case ELEPHANT:
        // The eye is the midpoint: from 100 to 134 it is 117.
        return sameHalf(from, to) && ownHalf(from, side) && kLegalSpan[to - from + 256] == 3 &&
               squares[(from + to) >> 1] == 0;
    case HORSE: {
        // The table gives the offset of the blocking square, or 0 for a difference that is no
        // horse move.
        const int pin = kHorsePin[to - from + 256];
        return pin != 0 && squares[from + pin] == 0;
    }
    case PAWN:
        if (to == squareForward(from, side)) return true;
        return !ownHalf(to, side) && (to == from - 1 || to == from + 1);
    case ROOK:
    case CANNON: {
        int step;
        // The high four bits of a square are its row, the low four its file.
        if ((from & 0xF0) == (to & 0xF0)) {
            step = to < from ? -1 : 1;
        } else if ((from & 0x0F) == (to & 0x0F)) {
            step = to < from ? -16 : 16;
        } else {
            return false;
        }
        int sq = from + step;
        while (sq != to && squares[sq] == 0)
            sq += step;
        // Arriving here means nothing stood between: either piece may move to an empty point, but
        // only the rook may capture.
        if (sq == to) return squares[to] == 0 || piece - self == ROOK;
        // A piece stands in the way. Only a cannon with something to capture may go on, and the
        // second walk must then reach the target without meeting another screen.
        if (squares[to] == 0 || piece - self != CANNON) return false;
        sq += step;
        while (sq != to && squares[sq] == 0)
            sq += step;
        return sq == to;
    }
    default:
        return false;
    }
}

} // namespace Crane
