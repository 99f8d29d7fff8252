/*
 * Records one entry for the start and one for each ply, and judges repetition by walking back from
 * the newest.
 */
#include "Classes/Game/Logic/DarkHistory.h"

void DarkHistory::reset(const DarkPosition& start) {
    // Marked irreversible so that the backward search ends here. Its mover of -1 is not used as an
    // index, because judging starts after the cycle's first entry.
    entries_.assign(1, Entry{start.key(), false, true, -1});
}

void DarkHistory::add(const DarkPosition& after, bool irreversible) {
    entries_.push_back(
        Entry{after.key(), after.inCheck(after.sideToMove()), irreversible, 1 - after.sideToMove()});
}

void DarkHistory::removeLast() {
    if (entries_.size() > 1) entries_.pop_back();
}

GameResult DarkHistory::judge() const {
    if (entries_.empty()) return GameResult::ongoing();
    // No position before a capture or turn-over can come back after it.
    size_t first = entries_.size() - 1;
    while (first > 0 && !entries_[first].irreversible)
        --first;
    int seen = 0;
    size_t cycleStart = entries_.size() - 1;
    // Walking backward leaves cycleStart at the earliest occurrence: with matches at 8, 4 and 0 it
    // ends at 0.
    for (size_t i = entries_.size(); i-- > first;)
        if (entries_[i].key == entries_.back().key) {
            ++seen;
            cycleStart = i;
        }
    if (seen < 3) return GameResult::ongoing();
    // Did each side check with every one of its moves in the cycle?
    bool always[2] = {true, true};
    for (size_t i = cycleStart + 1; i < entries_.size(); ++i)
        always[entries_[i].mover] = always[entries_[i].mover] && entries_[i].check;
    // If both sides checked throughout, or neither did, the result is a draw.
    if (always[0] != always[1]) return GameResult::win(always[0] ? 1 : 0, GameResult::Reason::PerpetualCheck);
    return GameResult::draw(GameResult::Reason::Repetition);
}
