#include "Classes/Game/Logic/AI/AI_Crane/GameRecords.h"

#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include <cstring>

namespace Crane {

namespace {

// A ring of the records moved out of the position, newest at (start + count - 1).
MoveRecord g_archive[ARCHIVE_SIZE];
int g_archiveStart = 0;
int g_archiveCount = 0;

void ArchiveOldest(PositionStruct& pos) {
    const int shift = RECORD_SHIFT < pos.moveCount - 1 ? RECORD_SHIFT : pos.moveCount - 1;
    for (int i = 1; i <= shift; ++i) {
        if (g_archiveCount == ARCHIVE_SIZE) {
            g_archiveStart = (g_archiveStart + 1) % ARCHIVE_SIZE;
            --g_archiveCount;
        }
        g_archive[(g_archiveStart + g_archiveCount) % ARCHIVE_SIZE] = pos.moveRecords[i];
        ++g_archiveCount;
    }
    std::memmove(&pos.moveRecords[1], &pos.moveRecords[1 + shift],
                 sizeof(MoveRecord) * static_cast<size_t>(pos.moveCount - 1 - shift));
    pos.moveCount -= shift;
}

void RestoreArchived(PositionStruct& pos) {
    int restore = RECORD_SHIFT < g_archiveCount ? RECORD_SHIFT : g_archiveCount;
    if (restore > GAME_RECORD_LIMIT - pos.moveCount) restore = GAME_RECORD_LIMIT - pos.moveCount;
    if (restore <= 0) return;
    std::memmove(&pos.moveRecords[1 + restore], &pos.moveRecords[1],
                 sizeof(MoveRecord) * static_cast<size_t>(pos.moveCount - 1));
    for (int i = restore; i >= 1; --i) {
        --g_archiveCount;
        pos.moveRecords[i] = g_archive[(g_archiveStart + g_archiveCount) % ARCHIVE_SIZE];
    }
    pos.moveCount += restore;
}

} // namespace

void ResetGameRecords() {
    g_archiveStart = 0;
    g_archiveCount = 0;
}

int ArchivedRecords() {
    return g_archiveCount;
}

bool PlayGameMove(PositionStruct& pos, int mv) {
    if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) return false;
    pos.distance = 0;
    if (pos.moveCount > GAME_RECORD_LIMIT) ArchiveOldest(pos);
    return true;
}

bool TakeBackGameMove(PositionStruct& pos) {
    if (pos.moveCount <= 1) return false;
    pos.UndoMakeMove();
    pos.distance = 0;
    // Keep a real record on top while archived ones remain, so that the newest record
    // always describes the current position (its check flag is read by the search).
    if (pos.moveCount <= 1 && g_archiveCount > 0) RestoreArchived(pos);
    return true;
}

} // namespace Crane
