/*
 * Keeps the opening book in a fixed table and picks moves from it. LoadBook fills the table and
 * checks its order, which the binary search in FindLock depends on. SearchBook finds the run of
 * records for a position or its mirror image, keeps the legal moves and draws one by weight. It
 * uses the shared g_mirror as scratch space, so two calls must not overlap.
 */
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneConstants.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include "BaseCode/Utils/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Crane {

namespace {

std::string g_bookPath = "res/BOOK.DAT";
BookEntry g_book[MAX_BOOK_SIZE];
int g_bookSize = 0;
PositionStruct g_mirror;

constexpr int MAX_BOOK_MOVES = 128;

// First record with the lock, or -1.
int FindLock(uint32_t lock) {
    int low = 0;
    int high = g_bookSize - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (g_book[mid].lock < lock) {
            low = mid + 1;
        } else if (g_book[mid].lock > lock) {
            high = mid - 1;
        } else {
            // The search may hit any record of a run with equal locks, so it steps back to the
            // first and the caller can walk forward. With locks 5, 7, 7, 7, 9 it hits index 2 and
            // returns 1.
            int first = mid;
            while (first > 0 && g_book[first - 1].lock == lock)
                --first;
            return first;
        }
    }
    return -1;
}

} // namespace

void SetBookPath(const std::string& path) {
    g_bookPath = path;
}
const std::string& BookPath() {
    return g_bookPath;
}
int BookSize() {
    return g_bookSize;
}

void EncodeBookEntry(const BookEntry& entry, uint8_t* bytes) {
    // Shifting byte by byte gives the same file on any host: lock 0x12345678 is written as 78 56
    // 34 12.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(entry.lock >> (8 * i));
    bytes[4] = static_cast<uint8_t>(entry.move);
    bytes[5] = static_cast<uint8_t>(entry.move >> 8);
    bytes[6] = static_cast<uint8_t>(entry.weight);
    bytes[7] = static_cast<uint8_t>(entry.weight >> 8);
}

BookEntry DecodeBookEntry(const uint8_t* bytes) {
    BookEntry entry;
    entry.lock = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    entry.move = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    entry.weight = static_cast<uint16_t>(bytes[6] | (bytes[7] << 8));
    return entry;
}

void LoadBook() {
    FILE* file = std::fopen(g_bookPath.c_str(), "rb");
    if (!file) return;
    int count = 0;
    uint8_t bytes[BOOK_RECORD_SIZE];
    bool sorted = true;
    // An incomplete record at the end is dropped, and records beyond MAX_BOOK_SIZE are not read.
    while (count < MAX_BOOK_SIZE && std::fread(bytes, 1, BOOK_RECORD_SIZE, file) == BOOK_RECORD_SIZE) {
        g_book[count] = DecodeBookEntry(bytes);
        // Equal neighbours are in order, since one position may have several moves.
        if (count > 0 && g_book[count].lock < g_book[count - 1].lock) sorted = false;
        ++count;
    }
    std::fclose(file);
    // The table has been overwritten by now, so an unsorted file cannot fall back to the earlier
    // book; size 0 switches the book off.
    g_bookSize = sorted ? count : 0;
    if (!sorted) {
        QLOG("%s: book %s is not sorted by lock, not used", "LoadBook", g_bookPath.c_str());
        return;
    }
    QLOG("%s: Success opening book Size = [%d (of %zu)].\n", "LoadBook", g_bookSize, BOOK_RECORD_SIZE);
}

int SearchBook(const PositionStruct& pos) {
    if (g_bookSize == 0) return 0;
    bool mirrored = false;
    int index = FindLock(pos.zobrist.lock1);
    if (index < 0) {
        pos.Mirror(g_mirror);
        index = FindLock(g_mirror.zobrist.lock1);
        if (index < 0) return 0;
        mirrored = true;
    }
    int moves[MAX_BOOK_MOVES];
    int weights[MAX_BOOK_MOVES];
    int count = 0;
    long total = 0;
    const uint32_t lock = g_book[index].lock;
    for (; index < g_bookSize && g_book[index].lock == lock && count < MAX_BOOK_MOVES; ++index) {
        // Mirroring keeps the row and flips the file: square 0xA4 (file 1) becomes 0xAA (file 7).
        const int mv = mirrored ? mirrorMove(g_book[index].move) : g_book[index].move;
        // Legality is tested in the real position, after mirroring back. The test also matters
        // because a 32-bit lock can match a different position.
        if (!pos.LegalMove(mv)) continue;
        moves[count] = mv;
        weights[count] = g_book[index].weight;
        total += weights[count];
        ++count;
    }
    // Without a legal move of positive weight the total is 0, and the modulo below would divide by
    // zero.
    if (total <= 0) return 0;
    // With weights 3 and 1, draws 0 to 2 pick the first move and draw 3 the second; a move of
    // weight 0 is not picked.
    const long draw = lrand48() % total;
    long sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += weights[i];
        if (sum > draw) return moves[i];
    }
    return 0;
}

} // namespace Crane
