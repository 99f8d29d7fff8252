#pragma once
// The marks a board view puts over its points: the targets of the selected piece (a quiet
// move's dot, a capture's ring), the last move of each side (its previous point and the
// point it moved to, red's and blue's pictures), the marker on a king in check and a
// hint's two points (a golden ring on each). Each
// mark is a sprite on the board node, placed through the board's mapping; the marks keep
// weak references, so a mark removed with its board is simply gone.
#include "Classes/Game/GUI/Board/BoardGeometry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Node;
}

class BoardMarks {
public:
    static constexpr const char* kQuietTarget = "res/Common/Chess/suggestMove.png";
    static constexpr const char* kCaptureTarget = "res/Common/Chess/effectChieuTuong.png";
    static constexpr const char* kCheckMarker = "Common/Chess/effectChieuTuong.png";
    // The previous point, then the point moved to, of side 0 and of side 1.
    static constexpr const char* kLastMove[2][2] = {
        {"Common/Chess/redPrevPoint.png", "Common/Chess/redJustMove.png"},
        {"Common/Chess/bluePrevPoint.png", "Common/Chess/blueJustMove.png"}};
    static constexpr const char* kHint = "res/Common/Chess/effectSelect.png";
    static constexpr int kMarkZ = 90;

    // A mark on the board: its point and its picture.
    struct Mark {
        int cell = -1;
        std::string picture;
        bool operator==(const Mark&) const = default;
    };
    struct Target {
        int cell = -1;
        bool capture = false;
    };

    void attach(platform::Node* board, const BoardGeometry* geometry);
    // Puts every mark back on its point, after the geometry changed (the board turned).
    void placeAgain();

    void showTargets(const std::vector<Target>& targets);
    void clearTargets();
    // The marks of a side's last move from `fromCell` to `toCell`, replacing its previous ones.
    void showLastMove(int side, int fromCell, int toCell);
    void clearLastMove(int side);
    void clearLastMoves();
    bool hasLastMove(int side) const;
    void showCheck(int kingCell);
    void clearCheck();
    // A hinted move's origin and target, replacing a previous hint.
    void showHint(int fromCell, int toCell);
    void clearHint();

    // What is on the board now (a mark whose sprite has gone is left out).
    std::vector<Mark> targets() const;
    // Previous point then point moved to, of side 0 then side 1 (up to four).
    std::vector<Mark> lastMoves() const;
    std::optional<Mark> check() const;
    // The hint's origin then target (none or two).
    std::vector<Mark> hint() const;
    // The sprite of a mark still on the board, for its position (null when gone).
    platform::Node* nodeOf(const Mark& mark) const;

private:
    struct Placed {
        std::weak_ptr<platform::Node> node;
        Mark mark;
    };
    Placed place(int cell, const char* picture, int z);
    static void remove(Placed& placed);
    static std::vector<Mark> present(const std::vector<const Placed*>& placed);

    platform::Node* board_ = nullptr;
    const BoardGeometry* geometry_ = nullptr;
    std::vector<Placed> targets_;
    std::array<Placed, 4> lastMoves_;
    Placed check_;
    std::array<Placed, 2> hint_;
};
