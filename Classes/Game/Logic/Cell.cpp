/*
 * Derives a cell's owner and kind from its piece index through Utility and compares cells behind
 * shared pointers by content.
 */
#include "Classes/Game/Logic/Cell.h"

#include "Classes/Game/Logic/Utility.h"

#include <cstdio>

std::shared_ptr<Cell> Cell::create(int32_t cellId) {
    return std::make_shared<Cell>(cellId, -1);
}

int Cell::getPlayerId() const {
    return Utility::getPlayerId(index_);
}

int Cell::getChessId() const {
    return Utility::getChessId(index_);
}

std::string Cell::toStr() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{cellId: %2d index: %2d}", cellId_, index_);
    return buf;
}

bool Cell::operator==(const std::shared_ptr<Cell>& other) const {
    return other && cellId_ == other->cellId_ && index_ == other->index_;
}

bool operator==(const std::shared_ptr<Cell>& a, const std::shared_ptr<Cell>& b) {
    // Chosen over shared_ptr's own comparison of addresses; two null pointers are unequal here.
    return a && *a == b;
}
