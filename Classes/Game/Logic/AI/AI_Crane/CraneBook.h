#pragma once
// The opening book: 8-byte little-endian records (lock1 of the position, move, weight),
// sorted by lock. A position missing from the book is looked up in its left-right mirror
// image, and the moves found there are mirrored back.
#include <cstdint>
#include <string>

namespace Crane {

struct PositionStruct;

struct BookEntry {
    uint32_t lock;
    uint16_t move;
    uint16_t weight;
};

inline constexpr size_t BOOK_RECORD_SIZE = 8;

// Where LoadBook looks for the book; "res/BOOK.DAT" unless set.
void SetBookPath(const std::string& path);
const std::string& BookPath();
// Reads the book. A file that cannot be opened keeps the book loaded before; a file
// whose records are not sorted by lock gives an empty book.
void LoadBook();
int BookSize();
// A weighted random pick among the book moves of the position that pass LegalMove;
// 0 when there is none.
int SearchBook(const PositionStruct& pos);

// The record layout of the book file.
void EncodeBookEntry(const BookEntry& entry, uint8_t* bytes);
BookEntry DecodeBookEntry(const uint8_t* bytes);

} // namespace Crane
