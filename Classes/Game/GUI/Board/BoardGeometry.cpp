/*
 * Scales the board picture's measured margins and spans to the visible size, then converts cell
 * ids to positions and positions back to cell ids. pointOf and cellAt share cellSize and mirror
 * both axes when flipped, so cellAt returns the id whose point pointOf gave. Nothing is cached:
 * each call computes from the size and orientation set at construction.
 */
#include "Classes/Game/GUI/Board/BoardGeometry.h"

#include "Platform/Core/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// The board picture's first point, in design points from its lower left corner, and the
// span of its points.
constexpr float kLeft = 53.0f;
constexpr float kBottom = 51.0f;
constexpr float kWidth = 604.0f;
constexpr float kHeight = 730.0f;
// Taken off after the scaling, so it stays 50 points on every screen height.
constexpr float kHeightTrim = 50.0f;

} // namespace

BoardGeometry::BoardGeometry(platform::Size visible, bool flipped) : visible_(visible), flipped_(flipped) {}

BoardGeometry BoardGeometry::ofScreen(bool flipped) {
    return BoardGeometry(platform::Director::instance().getVisibleSize(), flipped);
}

platform::Vec2 BoardGeometry::cellSize() const {
    const float width = visible_.width / kDesignWidth * kWidth;
    const float height = visible_.height / kDesignHeight * kHeight - kHeightTrim;
    // Nine columns have 8 gaps and ten rows have 9. At 720 by 1280 this gives 604 / 8 = 75.5
    // across and (730 - 50) / 9, about 75.6, up.
    return {width / 8.0f, height / 9.0f};
}

platform::Vec2 BoardGeometry::pointOf(int cellId) const {
    if (cellId < 0 || cellId > 89) return {};
    int col = cellId % 9;
    int row = cellId / 9;
    if (flipped_) {
        col = 8 - col;
        row = 9 - row;
    }
    const platform::Vec2 cell = cellSize();
    return {col * cell.x + visible_.width / kDesignWidth * kLeft,
            row * cell.y + visible_.height / kDesignHeight * kBottom};
}

int BoardGeometry::cellAt(const platform::Vec2& local) const {
    const platform::Vec2 cell = cellSize();
    // Flipped, id 89 mirrors to column 0 and row 0, so this is the lower left point in both
    // orientations.
    const platform::Vec2 first = pointOf(flipped_ ? 89 : 0);
    // Clamped as a screen row, before the flip is undone, so the mirrored row also stays in 0 to
    // 9.
    int row = std::clamp(static_cast<int>(std::lround((local.y - first.y) / cell.y)), 0, 9);
    int col = std::clamp(static_cast<int>(std::lround((local.x - first.x) / cell.x)), 0, 8);
    if (flipped_) {
        col = 8 - col;
        row = 9 - row;
    }
    return col + row * 9;
}

float BoardGeometry::slideSeconds(int from, int to) {
    if (from < 0 || from > 89 || to < 0 || to > 89) return 0.0f;
    const float dRow = 60.0f * static_cast<float>(to / 9 - from / 9);
    const float dCol = 60.0f * static_cast<float>(to % 9 - from % 9);
    // From 0 to 9 is one row: 60 / 74 * 0.05, about 0.04 seconds.
    return std::sqrt(dRow * dRow + dCol * dCol) / 74.0f * 0.05f;
}
