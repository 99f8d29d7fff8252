#pragma once
// The Crane position: a 16 x 16 mailbox, incremental piece-square values and Zobrist
// key, and one record per move made since Startup (for take-backs and repetitions).
#include "Classes/Game/Logic/AI/AI_Crane/BoardGeometry.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"
#include "Classes/Game/Logic/AI/AI_Crane/ZobristStruct.h"

#include <cstdint>
#include <string>

namespace Crane {

struct MoveRecord {
    uint16_t move;      // 0 for a null move and for the sentinel entry
    uint8_t captured;   // captured piece byte or 0
    uint8_t givesCheck; // 1 when the side to move after this move is in check
    uint32_t keyBefore; // Zobrist key before the move
};

struct PositionStruct {
    int side;
    uint8_t squares[256];
    int redValue;
    int blackValue;
    int distance;
    int moveCount;
    MoveRecord moveRecords[MAX_MOVE_RECORDS];
    ZobristStruct zobrist;
    int kingSquare[2];        // square of each side's king, 0 when it has none
    uint64_t pieceBits[2][4]; // squares of each side's pieces, 64 squares a word
    uint16_t rowBits[10];     // bit f: the point on file f of the row is occupied
    uint16_t fileBits[9];     // bit r: the point on row r of the file is occupied

    // `board` is 10 rows x 9 piece bytes, row 0 the first FEN rank; null gives the
    // standard start position.
    void Startup(const uint8_t* board);
    void ChangeSide() {
        side ^= 1;
        zobrist.Xor(g_zobrist.player);
    }
    void AddPiece(int sq, int piece);
    void DelPiece(int sq, int piece);
    int MovePiece(int mv);
    void UndoMovePiece(int mv, int captured);
    // Makes a move unless it leaves the mover's king attacked (or the records are full).
    bool MakeMove(int mv);
    void UndoMakeMove();
    void NullMove();
    void UndoNullMove();

    bool Checked() const;
    bool InCheck() const { return moveRecords[moveCount - 1].givesCheck != 0; }
    int Evaluate() const {
        return (side == 0 ? redValue - blackValue : blackValue - redValue) + ADVANCED_VALUE;
    }
    int OwnValue() const { return side == 0 ? redValue : blackValue; }
    // Fills `moves` (room for MAX_GEN_MOVES) and returns the count.
    int GenerateMoves(uint16_t* moves, bool capturesOnly) const;
    bool LegalMove(int mv) const;
    bool IsMate();
    int RepStatus(int recur) const;
    int RepValue(int status) const;
    void Mirror(PositionStruct& target) const;
    std::string logBoard() const;
};

// Piece-square value of a red piece of `kind` on square `sq` (0 off the board).
extern uint8_t g_pieceSquare[7][256];

} // namespace Crane
