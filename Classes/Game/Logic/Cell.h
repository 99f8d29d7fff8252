#pragma once
// One point of the board: its cell id (row * 9 + column, 0 to 89) and the index of
// the piece standing on it (0 to 31, -1 when empty).
#include <cstdint>
#include <memory>
#include <string>

class Cell {
public:
    Cell(int32_t cellId, int32_t index) : cellId_(cellId), index_(index) {}

    static std::shared_ptr<Cell> create(int32_t cellId);

    int32_t getCellId() const { return cellId_; }
    int32_t getIndex() const { return index_; }
    void setIndex(int32_t index) { index_ = index; }

    bool isEmpty() const { return index_ < 0 || index_ > 31; }
    // 0 red, 1 black, -1 none.
    int getPlayerId() const;
    // Piece kind 0 king ... 6 pawn, -1 none.
    int getChessId() const;
    // "{cellId: %2d index: %2d}".
    std::string toStr() const;

    // Both present and equal in cell id and index.
    bool operator==(const std::shared_ptr<Cell>& other) const;

private:
    int32_t cellId_;
    int32_t index_;
};

bool operator==(const std::shared_ptr<Cell>& a, const std::shared_ptr<Cell>& b);
