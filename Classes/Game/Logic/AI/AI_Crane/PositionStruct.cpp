/*
 * Holds the position and keeps its derived data in step with the board: AddPiece and DelPiece
 * update values, king squares, bit sets, line masks and hash key together. MovePiece builds on
 * these two, and MakeMove adds the own-king test, the change of side and a record. UndoMakeMove
 * reads that record back, so moves must be undone in reverse order, and RepStatus walks the same
 * records to find repetitions. Startup must run first, since it fills the tables and the first
 * record.
 */
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include "Classes/Game/Logic/AI/AI_Crane/LineTables.h"
#include "Classes/Game/Logic/AI/PieceSquareTables.h"

#include <cstring>

namespace Crane {

uint8_t g_pieceSquare[7][256];

namespace {

// Fills the tables the position reads, once, whichever static object starts up first.
void InitPositionTables() {
    static const bool ready = [] {
        InitLineTables();
        for (int kind = 0; kind < kPieceKinds; ++kind)
            for (int row = 0; row < kBoardRows; ++row)
                for (int file = 0; file < kBoardFiles; ++file)
                    g_pieceSquare[kind][squareOf(file, row)] = kPieceSquareValues[kind][row][file];
        return true;
    }();
    (void)ready;
}

// Black on rows 0 to 3, red mirrored on rows 6 to 9.
constexpr uint8_t kStartBoard[10][9] = {
    {20, 19, 18, 17, 16, 17, 18, 19, 20}, {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 21, 0, 0, 0, 0, 0, 21, 0},
    {22, 0, 22, 0, 22, 0, 22, 0, 22},     {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {14, 0, 14, 0, 14, 0, 14, 0, 14},     {0, 13, 0, 0, 0, 0, 0, 13, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {12, 11, 10, 9, 8, 9, 10, 11, 12},
};

} // namespace

// Takes 90 cells row by row, or the opening position for null, and discards the earlier history.
// Side 0 is to move.
void PositionStruct::Startup(const uint8_t* board) {
    InitPositionTables();
    side = 0;
    std::memset(squares, 0, sizeof(squares));
    redValue = blackValue = 0;
    distance = 0;
    zobrist.InitZero();
    kingSquare[0] = kingSquare[1] = 0;
    std::memset(pieceBits, 0, sizeof(pieceBits));
    std::memset(rowBits, 0, sizeof(rowBits));
    std::memset(fileBits, 0, sizeof(fileBits));
    const uint8_t* cells = board ? board : &kStartBoard[0][0];
    for (int row = 0; row < 10; ++row) {
        for (int file = 0; file < 9; ++file) {
            const int piece = cells[row * 9 + file];
            // Red pieces are 8 to 14 and black 16 to 22; other values leave the point empty.
            if (piece >= 8 && piece <= 22 && piece != 15) AddPiece(squareOf(file, row), piece);
        }
    }
    // Move 0 makes this the sentinel that ends the walk in RepStatus; it also holds the check flag
    // of the starting position.
    moveRecords[0] = MoveRecord{0, 0, static_cast<uint8_t>(Checked()), zobrist.key};
    moveCount = 1;
}

// The square must be empty, as nothing of a previous piece is taken back. Black reads the values
// on a board turned half round: square 0x33 uses entry 0xCB.
void PositionStruct::AddPiece(int sq, int piece) {
    squares[sq] = static_cast<uint8_t>(piece);
    if (piece < 16) {
        redValue += g_pieceSquare[piece - 8][sq];
    } else {
        blackValue += g_pieceSquare[piece - 16][254 - sq];
    }
    if (pieceKind(piece) == KING) kingSquare[pieceSide(piece)] = sq;
    pieceBits[pieceSide(piece)][sq >> 6] |= uint64_t{1} << (sq & 63);
    rowBits[rowOf(sq)] |= static_cast<uint16_t>(1u << fileOf(sq));
    fileBits[fileOf(sq)] |= static_cast<uint16_t>(1u << rowOf(sq));
    zobrist.Xor(g_zobrist.table[zobristIndex(piece)][sq]);
}

void PositionStruct::DelPiece(int sq, int piece) {
    squares[sq] = 0;
    if (piece < 16) {
        redValue -= g_pieceSquare[piece - 8][sq];
    } else {
        blackValue -= g_pieceSquare[piece - 16][254 - sq];
    }
    // Zero stands for a missing king, for which Checked returns false.
    if (pieceKind(piece) == KING && kingSquare[pieceSide(piece)] == sq) kingSquare[pieceSide(piece)] = 0;
    pieceBits[pieceSide(piece)][sq >> 6] &= ~(uint64_t{1} << (sq & 63));
    rowBits[rowOf(sq)] &= static_cast<uint16_t>(~(1u << fileOf(sq)));
    fileBits[fileOf(sq)] &= static_cast<uint16_t>(~(1u << rowOf(sq)));
    zobrist.Xor(g_zobrist.table[zobristIndex(piece)][sq]);
}

// A captured piece is deleted first, so its value, bits and key are taken out. The side does not
// change, so Checked can then test the mover's king.
int PositionStruct::MovePiece(int mv) {
    const int from = moveFrom(mv);
    const int to = moveTo(mv);
    const int captured = squares[to];
    if (captured != 0) DelPiece(to, captured);
    const int piece = squares[from];
    DelPiece(from, piece);
    AddPiece(to, piece);
    return captured;
}

void PositionStruct::UndoMovePiece(int mv, int captured) {
    const int from = moveFrom(mv);
    const int to = moveTo(mv);
    const int piece = squares[to];
    DelPiece(to, piece);
    AddPiece(from, piece);
    if (captured != 0) AddPiece(to, captured);
}

// Returns false with the position unchanged when the move exposes the own king, and also when the
// records are full. The first Checked call asks about the mover; the second, after ChangeSide,
// asks about the opponent and becomes the record's check flag.
bool PositionStruct::MakeMove(int mv) {
    if (moveCount >= MAX_MOVE_RECORDS) return false;
    const uint32_t key = zobrist.key;
    const int captured = MovePiece(mv);
    if (Checked()) {
        UndoMovePiece(mv, captured);
        return false;
    }
    ChangeSide();
    moveRecords[moveCount] = MoveRecord{static_cast<uint16_t>(mv), static_cast<uint8_t>(captured),
                                        static_cast<uint8_t>(Checked()), key};
    ++moveCount;
    ++distance;
    return true;
}

void PositionStruct::UndoMakeMove() {
    --distance;
    --moveCount;
    ChangeSide();
    UndoMovePiece(moveRecords[moveCount].move, moveRecords[moveCount].captured);
}

// Passes the turn with a record whose move is 0, so repetition walks stop at it. The side to move
// must not be in check.
void PositionStruct::NullMove() {
    const uint32_t key = zobrist.key;
    ChangeSide();
    moveRecords[moveCount] = MoveRecord{0, 0, 0, key};
    ++moveCount;
    ++distance;
}

void PositionStruct::UndoNullMove() {
    --distance;
    --moveCount;
    ChangeSide();
}

bool PositionStruct::Checked() const {
    const int k = kingSquare[side];
    if (k == 0) return false;
    const int opp = oppSideTag(side);
    // Pawns in front and beside.
    if (squares[squareForward(k, side)] == opp + PAWN) return true;
    if (squares[k - 1] == opp + PAWN || squares[k + 1] == opp + PAWN) return true;
    // Horses, with their blocking squares on the king's diagonals.
    for (int i = 0; i < 4; ++i) {
        // Seen from the king, the point that blocks a horse is diagonal: a horse one file and two
        // rows away is blocked one file and one row away.
        if (squares[k + kAdvisorSteps[i]] != 0) continue;
        if (squares[k + kHorseChecks[i][0]] == opp + HORSE || squares[k + kHorseChecks[i][1]] == opp + HORSE)
            return true;
    }
    // Rooks, the facing king, and cannons behind one screen, along the king's file and row.
    const int row = rowOf(k);
    const int file = fileOf(k);
    const LineNeighbours& onFile = g_fileNeighbours[row][fileBits[file]];
    const LineNeighbours& onRow = g_rowNeighbours[file][rowBits[row]];
    // The nearest piece attacks if it is a rook or king; anything else there, even a cannon, is
    // the screen for a cannon in second place.
    auto attacks = [&](int first, int second, bool alongFile) {
        if (first < 0) return false;
        const int piece = squares[alongFile ? squareOf(file, first) : squareOf(first, row)];
        if (piece == opp + ROOK || piece == opp + KING) return true;
        return second >= 0 &&
               squares[alongFile ? squareOf(file, second) : squareOf(second, row)] == opp + CANNON;
    };
    return attacks(onFile.lower1, onFile.lower2, true) || attacks(onFile.higher1, onFile.higher2, true) ||
           attacks(onRow.lower1, onRow.lower2, false) || attacks(onRow.higher1, onRow.higher2, false);
}

// True when no move leaves the king unattacked, whether or not it is in check now. Each trial is
// undone, so the position ends as it began.
bool PositionStruct::IsMate() {
    uint16_t moves[MAX_GEN_MOVES];
    const int count = GenerateMoves(moves, false);
    for (int i = 0; i < count; ++i) {
        const int captured = MovePiece(moves[i]);
        const bool stillChecked = Checked();
        UndoMovePiece(moves[i], captured);
        if (!stillChecked) return false;
    }
    return true;
}

// Walks back until a capture or a record with move 0. Records alternate between opponent and own
// side, and keys are compared only at own moves, when the same side was to move. If the opponent
// checked on every move back to the match and the own side did not, the result is 1 + 4 = 5.
int PositionStruct::RepStatus(int recur) const {
    bool ownSide = false;
    bool ownPerpetual = true;
    bool oppPerpetual = true;
    for (const MoveRecord* rec = &moveRecords[moveCount - 1]; rec->move != 0 && rec->captured == 0; --rec) {
        if (ownSide) {
            ownPerpetual = ownPerpetual && rec->givesCheck;
            if (rec->keyBefore == zobrist.key) {
                if (--recur == 0) return 1 + (ownPerpetual ? 2 : 0) + (oppPerpetual ? 4 : 0);
            }
        } else {
            oppPerpetual = oppPerpetual && rec->givesCheck;
        }
        ownSide = !ownSide;
    }
    return 0;
}

// Status 5 gives BAN_VALUE - distance, in favour of the side to move, and 3 the opposite. With 7
// both terms cancel and it counts as a draw.
int PositionStruct::RepValue(int status) const {
    const int value = ((status & 2) ? distance - BAN_VALUE : 0) + ((status & 4) ? BAN_VALUE - distance : 0);
    if (value != 0) return value;
    // Seen from the root both cases are -DRAW_VALUE, as the view changes with each ply.
    return (distance & 1) == 0 ? -DRAW_VALUE : DRAW_VALUE;
}

// Reflects the files, so file 1 becomes 7, and keeps the side to move. The target starts a fresh
// history without the earlier moves.
void PositionStruct::Mirror(PositionStruct& target) const {
    uint8_t board[90] = {};
    for (int row = 0; row < 10; ++row)
        for (int file = 0; file < 9; ++file)
            board[row * 9 + (8 - file)] = squares[squareOf(file, row)];
    target.Startup(board);
    // Startup wrote the first record for side 0, so its check flag and key are taken again after
    // the change.
    if (side != target.side) {
        target.ChangeSide();
        target.moveRecords[0] = MoveRecord{0, 0, static_cast<uint8_t>(target.Checked()), target.zobrist.key};
    }
}

// Red prints in lower case and black in upper case; row 0 comes first, with the label 9.
std::string PositionStruct::logBoard() const {
    static const char kLetters[] = "kaehrcp";
    std::string text = "\n";
    for (int row = 0; row < 10; ++row) {
        text += static_cast<char>('0' + 9 - row);
        text += ' ';
        for (int file = 0; file < 9; ++file) {
            if (file > 0) text += "---";
            const int piece = squares[squareOf(file, row)];
            if (piece == 0) {
                text += '+';
            } else {
                const char letter = kLetters[pieceKind(piece)];
                text += piece >= 16 ? static_cast<char>(letter - 'a' + 'A') : letter;
            }
        }
        text += '\n';
        if (row == 9) break;
        // Separators between two rows; the palace diagonals between rows 0-1, 1-2, 7-8, 8-9.
        text += "  ";
        for (int file = 0; file < 9; ++file) {
            if (file > 0) {
                const bool palaceRow = row == 0 || row == 1 || row == 7 || row == 8;
                if (palaceRow && (file == 4 || file == 5)) {
                    // The strokes point at the palace centre: backslash then slash above it, the
                    // reverse below.
                    const bool slash = (row == 0 || row == 7) ? file == 5 : file == 4;
                    text += slash ? " / " : " \\ ";
                } else {
                    text += "   ";
                }
            }
            text += '|';
        }
        text += '\n';
    }
    text += "  a   b   c   d   e   f   g   h   i";
    return text;
}

} // namespace Crane
