#pragma once
// Helpers of the Crane tests: setting up engine positions from FEN, move strings to
// engine moves, and comparing the engine's board with a GameRule board.
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/BoardGeometry.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cranetest {

// Sets the engine to `fen` (h/e letters) with the book off, depth `depth` and no time
// limit that a test could reach.
inline void setUp(const std::string& fen, int depth = 4) {
    uint8_t board[90];
    char side = 'w';
    ASSERT_TRUE(AI_Crane::fenToBoard(fen, board, side)) << fen;
    Crane::init_game(board, side);
    Crane::set_use_book(false);
    Crane::init_engine(depth);
    Crane::set_search_time(3600);
}

// The engine square of a cell id, and back (the engine counts rows from the first FEN rank).
inline int engineSquare(int cell) {
    return Crane::squareOf(cell % 9, 9 - cell / 9);
}
inline int cellOf(int square) {
    return Crane::fileOf(square) + (9 - Crane::rowOf(square)) * 9;
}

// A move string ("h2e2", rank 0 = red's back rank) as an engine move; 0 for a text that
// is not a move string.
inline int engineMove(const std::string& text) {
    int from = 0, to = 0;
    if (!Notation::parseMoveText(text, from, to)) return 0;
    return Crane::makeMove(engineSquare(from), engineSquare(to));
}

inline std::string moveString(int mv) {
    return Notation::moveText(cellOf(Crane::moveFrom(mv)), cellOf(Crane::moveTo(mv)));
}

// Plays a move string on the engine position as a game move.
inline bool play(const std::string& text) {
    int from = 0, to = 0;
    return Notation::parseMoveText(text, from, to) && Crane::on_human_move(Notation::digitText(from, to));
}

// The legal moves of a position as move strings: generated, then kept when MakeMove
// accepts them.
inline std::set<std::string> legalMoves(Crane::PositionStruct& pos) {
    uint16_t moves[Crane::MAX_GEN_MOVES];
    const int count = pos.GenerateMoves(moves, false);
    std::set<std::string> legal;
    for (int i = 0; i < count; ++i) {
        if (pos.MakeMove(moves[i])) {
            pos.UndoMakeMove();
            legal.insert(moveString(moves[i]));
        }
    }
    return legal;
}

inline std::set<std::string> legalMoves(GameRule& rule, int side) {
    std::set<std::string> legal;
    for (const auto& m : rule.GenMove(side)) {
        legal.insert(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
    }
    return legal;
}

// The piece letter (FEN letter set h/e) of each GameRule cell, '.' when empty.
inline std::string ruleBoard(const GameRule& rule) {
    static const char kLetters[] = "kaehrcp";
    std::string text;
    for (int id = 0; id < 90; ++id) {
        const auto cell = rule.getCell(id);
        if (cell->isEmpty()) {
            text += '.';
        } else {
            const char c = kLetters[cell->getChessId()];
            text += cell->getPlayerId() == 0 ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return text;
}

// The engine board in the same layout (cell id = row * 9 + column, row 0 red's back rank).
inline std::string engineBoard(const Crane::PositionStruct& pos) {
    static const char kLetters[] = "kaehrcp";
    std::string text;
    for (int id = 0; id < 90; ++id) {
        const int piece = pos.squares[Crane::squareOf(id % 9, 9 - id / 9)];
        if (piece == 0) {
            text += '.';
        } else {
            const char c = kLetters[Crane::pieceKind(piece)];
            text += piece < 16 ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return text;
}

} // namespace cranetest
