#pragma once
// Builds FEN text from a list of (cell id, letter) pairs, so that test positions read
// as "which piece stands where" instead of hand-counted ranks.
#include <initializer_list>
#include <string>
#include <utility>

inline std::string fenOf(std::initializer_list<std::pair<int, char>> pieces, char side = 'r') {
    char board[90];
    for (char& c : board)
        c = '.';
    for (const auto& [cell, letter] : pieces)
        board[cell] = letter;
    std::string fen;
    for (int row = 9; row >= 0; --row) {
        int empty = 0;
        for (int col = 0; col < 9; ++col) {
            const char c = board[row * 9 + col];
            if (c == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (row) fen += '/';
    }
    return fen + ' ' + side;
}
