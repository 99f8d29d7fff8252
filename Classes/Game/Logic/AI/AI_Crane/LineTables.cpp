/*
 * Precomputes the neighbours for each point of a line and each occupancy mask; InitLineTables must
 * run before a table is read.
 */
#include "Classes/Game/Logic/AI/AI_Crane/LineTables.h"

namespace Crane {

LineNeighbours g_rowNeighbours[9][512];
LineNeighbours g_fileNeighbours[10][1024];

namespace {

// Walks outward from index, whose own bit is ignored. With index 4 and bits 0, 2, 4 and 7 set, the
// lower pair is 2 and 0, the higher pair 7 and -1.
LineNeighbours neighbours(int index, int mask, int length) {
    LineNeighbours n{-1, -1, -1, -1};
    for (int i = index - 1; i >= 0; --i) {
        if ((mask & (1 << i)) == 0) continue;
        if (n.lower1 < 0) {
            n.lower1 = static_cast<int8_t>(i);
        } else {
            n.lower2 = static_cast<int8_t>(i);
            break;
        }
    }
    for (int i = index + 1; i < length; ++i) {
        if ((mask & (1 << i)) == 0) continue;
        if (n.higher1 < 0) {
            n.higher1 = static_cast<int8_t>(i);
        } else {
            n.higher2 = static_cast<int8_t>(i);
            break;
        }
    }
    return n;
}

} // namespace

void InitLineTables() {
    for (int file = 0; file < 9; ++file)
        for (int mask = 0; mask < 512; ++mask)
            g_rowNeighbours[file][mask] = neighbours(file, mask, 9);
    for (int row = 0; row < 10; ++row)
        for (int mask = 0; mask < 1024; ++mask)
            g_fileNeighbours[row][mask] = neighbours(row, mask, 10);
}

} // namespace Crane
