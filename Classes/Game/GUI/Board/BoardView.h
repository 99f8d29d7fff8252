#pragma once
// The board view: the pieces of a position on a board node (one Chess child per piece,
// tagged and ordered by its piece index), the marks over them, the keyboard's cursor, taps
// turned into cells and cells into points through one BoardGeometry, and the slide,
// capture and take-back animations. The room, the end-of-game dialog's small board and any
// other screen that shows a board use it. It reads a position from the rules and never the
// controller; the orientation (the geometry's flip) and the picture of each piece are
// parameters.
//
// The board node belongs to the scene graph; the view keeps a plain pointer to it (a
// screen's control) and only weak references to pieces, so a piece removed while an
// animation still refers to it is simply gone.
#include "BaseCode/BaseMessage/Payload.h"
#include "Classes/Game/GUI/Board/BoardCursor.h"
#include "Classes/Game/GUI/Board/BoardGeometry.h"
#include "Classes/Game/GUI/Board/BoardMarks.h"
#include "Platform/Scene/Vec2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
}

class Chess;
class GameRule;

class BoardView {
public:
    // The picture of a piece index's face; empty: each piece's own (Chess::getResource).
    using FaceOf = std::function<std::string(int index)>;

    void attach(platform::Node* board, BoardGeometry geometry);
    void setFaceOf(FaceOf faceOf) { faceOf_ = std::move(faceOf); }
    platform::Node* node() const { return board_; }
    const BoardGeometry& geometry() const { return geometry_; }
    BoardMarks& marks() { return marks_; }
    const BoardMarks& marks() const { return marks_; }
    // The keyboard's cursor over the points (placed through the same mapping).
    BoardCursor& cursor() { return cursor_; }
    const BoardCursor& cursor() const { return cursor_; }

    // A piece on its point for every piece of the position, replacing the pieces shown.
    void layOut(const GameRule& rule);
    // Turns the board (black's side at the bottom, or back): the pieces of the position
    // and the marks go to their points in the new orientation. Refused (false) while a
    // piece slides, whose landing the play waits for.
    bool turn(const GameRule& rule);
    // Turns the board when needed so that black's side (`blackBelow`) or red's is at the
    // bottom; false when it had to turn and could not.
    bool face(bool blackBelow, const GameRule& rule) {
        return geometry_.flipped() == blackBelow || turn(rule);
    }
    // A resting piece of that index on a point.
    void addPiece(int index, int cellId);
    // The piece with that index, or null.
    Chess* piece(int index) const;
    std::shared_ptr<Chess> pieceRef(int index) const;

    // Whether a world point is on the board picture.
    bool hits(const platform::Vec2& world) const;
    // The cell of the point nearest to a world point (-1 without a board).
    int cellAt(const platform::Vec2& world) const;
    // The world point of a cell (the centre of its piece).
    platform::Vec2 worldPointOf(int cellId) const;
    // A short message (a toast) over the river, the board's middle, where it hides no
    // piece; at the screen's middle without a board.
    void say(const std::string& text, float seconds) const;

    // Slides the piece `index` from one point to another above the others; on arrival the
    // captured piece (-1 for none) leaves the board, the piece is put down and `landed`
    // is called.
    void slide(int index, int from, int to, int captured, std::function<void()> landed);
    // Plays moves taken back (newest first): each captured piece returns to its point and
    // each mover slides back to where it came from.
    void takeBack(const std::vector<MovePayload>& undone);

private:
    platform::Node* board_ = nullptr;
    BoardGeometry geometry_;
    BoardMarks marks_;
    BoardCursor cursor_;
    FaceOf faceOf_;
    int sliding_ = 0;
};
