#pragma once
// Builds FEN text from a list of (cell id, letter) pairs, so that test positions read
// as "which piece stands where" instead of hand-counted ranks.
#include "Classes/Game/Logic/Notation.h"

#include <initializer_list>
#include <string>
#include <utility>

inline std::string fenOf(std::initializer_list<std::pair<int, char>> pieces, char side = 'r') {
    Notation::Letters board = Notation::emptyLetters();
    for (const auto& [cell, letter] : pieces)
        board[cell] = letter;
    return Notation::writeBoard(board) + ' ' + side;
}
