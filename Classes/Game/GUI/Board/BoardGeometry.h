#pragma once
// The one mapping between the board's points (cell ids 0 to 89, column + row * 9, row 0 on
// red's side) and positions in the board picture, for a visible screen size in design
// points and an orientation (flipped: black's side at the bottom). Every screen that shows
// a board places pieces and marks and reads taps through it.
#include "Platform/Scene/Size.h"
#include "Platform/Scene/Vec2.h"

class BoardGeometry {
public:
    // The design size the board picture's margins are measured in.
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    explicit BoardGeometry(platform::Size visible = {kDesignWidth, kDesignHeight}, bool flipped = false);
    // For the Director's visible size.
    static BoardGeometry ofScreen(bool flipped = false);

    // The distance between two neighbouring points, across and up.
    platform::Vec2 cellSize() const;
    // The centre of a point in the board picture; (0, 0) outside 0 to 89.
    platform::Vec2 pointOf(int cellId) const;
    // The cell of the point nearest to a position in the board picture (a position in the
    // margins takes the nearest point of the board).
    int cellAt(const platform::Vec2& local) const;
    bool flipped() const { return flipped_; }

    // Seconds of a piece's slide between two points.
    static float slideSeconds(int from, int to);

private:
    platform::Size visible_;
    bool flipped_;
};
