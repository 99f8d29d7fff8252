/*
 * Tests the plate as a rectangle against every occupied cell of the position, with all points
 * converted to the plate's parent space. The same covers check judges home first and then the row
 * gaps; without a parent or a board node no point can be converted, so home comes back untested.
 */
#include "Classes/Game/GUI/StartPlacement.h"

#include "Classes/Game/GUI/Board/BoardView.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Platform/Scene/Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace StartPlacement {

platform::Vec2 clearOf(const BoardView& board, const GameRule& position, const platform::Node& plate,
                       platform::Vec2 home) {
    const platform::Node* parent = plate.getParent();
    if (!parent || !board.node()) return home;
    const auto& size = plate.getContentSize();
    // A piece is covered when its disc reaches under the plate.
    const float radius = board.geometry().cellSize().x * 0.5f;
    // Growing the half size by a piece's radius lets each piece be tested as a point: a plate 200
    // wide with a radius of 30 covers centres less than 130 away.
    const float halfWidth = size.width * plate.getScaleX() * 0.5f + radius;
    const float halfHeight = size.height * plate.getScaleY() * 0.5f + radius;
    auto at = [&](int cell) { return parent->convertToNodeSpace(board.worldPointOf(cell)); };
    auto covers = [&](const platform::Vec2& place) {
        for (int cell = 0; cell < 90; ++cell) {
            if (position.getCell(cell)->isEmpty()) continue;
            const auto point = at(cell);
            if (std::abs(point.x - place.x) < halfWidth && std::abs(point.y - place.y) < halfHeight)
                return true;
        }
        return false;
    };
    if (!covers(home)) return home;
    std::vector<platform::Vec2> gaps;
    for (int row = 0; row < 9; ++row)
        gaps.push_back({home.x, (at(row * 9).y + at(row * 9 + 9).y) * 0.5f});
    // Being stable, the sort keeps the smaller row first when two gaps are equally far from home.
    std::stable_sort(gaps.begin(), gaps.end(), [&home](const platform::Vec2& a, const platform::Vec2& b) {
        return std::abs(a.y - home.y) < std::abs(b.y - home.y);
    });
    for (const auto& gap : gaps)
        if (!covers(gap)) return gap;
    return home;
}

} // namespace StartPlacement
