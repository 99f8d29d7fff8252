#pragma once
// Occupancy of each board row and file as a bit mask, and for every point of a line and
// every mask the nearest and second-nearest occupied points on both sides: rook,
// cannon and facing-king lines are then read in one look-up instead of a walk.
#include <cstdint>

namespace Crane {

struct LineNeighbours {
    int8_t lower1, lower2;   // nearest and second-nearest occupied index below, -1 for none
    int8_t higher1, higher2; // the same above
};

// Indexed [file][mask of the row's nine files] and [row][mask of the file's ten rows].
extern LineNeighbours g_rowNeighbours[9][512];
extern LineNeighbours g_fileNeighbours[10][1024];

void InitLineTables();

} // namespace Crane
