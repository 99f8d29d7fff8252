/*
 * Maps cell ids and piece indexes to screen positions, kinds, letters and move timing. The layout
 * functions scale a 720 x 1280 design to the visible size, each building on the one before:
 * visible size, board, cell, then position. Visible size and game screen state come from two
 * replaceable callbacks, which should be set before positions are asked for.
 */
#include "Classes/Game/Logic/Utility.h"

#include "Classes/Game/Logic/Notation.h"

#include <cmath>

namespace {

std::function<Utility::Vec2()>& visibleSizeSource() {
    static std::function<Utility::Vec2()> source;
    return source;
}

std::function<bool()>& gameScreenSource() {
    static std::function<bool()> source;
    return source;
}

Utility::Vec2 visibleSize() {
    const auto& source = visibleSizeSource();
    return source ? source() : Utility::Vec2{720.0f, 1280.0f};
}

// Until a source is set this is false, so getPosByCellId answers {0, 0} for every cell.
bool isGameScreen() {
    const auto& source = gameScreenSource();
    return source && source();
}

} // namespace

// Despite the name's order, x holds the column and y the row: cell 25 gives {7, 2}.
Utility::Vec2 Utility::getRowColById(int cellId) {
    if (cellId < 0 || cellId > 89) return {-1.0f, -1.0f};
    return {static_cast<float>(cellId % 9), static_cast<float>(cellId / 9)};
}

// The numbers agree with MoveTables::Kind, and both sides share the table: index 17 folds to 1, a
// rook (4).
int Utility::getChessId(int index) {
    // Index order within a side: king, 2 rooks, 2 cannons, 2 horses, 2 elephants,
    // 2 advisors, 5 pawns.
    static const int kinds[16] = {0, 4, 4, 5, 5, 3, 3, 2, 2, 1, 1, 6, 6, 6, 6, 6};
    if (index < 0 || index > 31) return -1;
    return kinds[index % 16];
}

char Utility::chessIndex2char(int index) {
    static const char letters[] = "KRRCCHHEEAAPPPPPkrrcchheeaappppp";
    if (index < 0 || index > 31) return '+';
    return letters[index];
}

std::string Utility::toComputerMove(int from, int to) {
    return Notation::moveText(from, to);
}

// Characters past the fourth are ignored; the ids are meaningful only for letters a to i and
// digits 0 to 9.
std::pair<int, int> Utility::toHumanMove(const std::string& text) {
    if (text.size() < 4) return {-1, -1};
    return {(text[0] - 'a') + (text[1] - '0') * 9, (text[2] - 'a') + (text[3] - '0') * 9};
}

Utility::Vec2 Utility::getContentScale() {
    const Vec2 size = visibleSize();
    return {size.x / 720.0f, size.y / 1280.0f};
}

// The 50 is taken off after scaling, so it stays the same at any size. At 720 x 1280 the board is
// 604 x 680.
Utility::Vec2 Utility::getBoardSize() {
    const Vec2 size = visibleSize();
    return {size.x / 720.0f * 604.0f, size.y / 1280.0f * 730.0f - 50.0f};
}

// Pieces stand on line crossings, so nine columns span 8 gaps and ten rows span 9.
Utility::Vec2 Utility::getCellSize() {
    const Vec2 board = getBoardSize();
    return {board.x / 8.0f, board.y / 9.0f};
}

Utility::Vec2 Utility::getPosByCellId(int cellId) {
    if (!isGameScreen()) return {0.0f, 0.0f};
    const Vec2 size = visibleSize();
    const Vec2 cell = getCellSize();
    const Vec2 rowCol = getRowColById(cellId);
    return {rowCol.x * cell.x + size.x / 720.0f * 53.0f, rowCol.y * cell.y + size.y / 1280.0f * 51.0f};
}

// Uses the straight-line distance at a fixed 60 units per point, independent of screen size: one
// step gives 60 / 74 * 0.05, about 0.04.
float Utility::durationTimeMove(int from, int to) {
    const Vec2 a = getRowColById(from);
    const Vec2 b = getRowColById(to);
    const float dRow = 60.0f * (b.y - a.y);
    const float dCol = 60.0f * (b.x - a.x);
    return std::sqrt(dRow * dRow + dCol * dCol) / 74.0f * 0.05f;
}

// Passing an empty function brings back the 720 x 1280 default.
void Utility::setVisibleSizeSource(std::function<Vec2()> source) {
    visibleSizeSource() = std::move(source);
}

void Utility::setGameScreenSource(std::function<bool()> source) {
    gameScreenSource() = std::move(source);
}
