#pragma once
// Step lists of the move generator, per side, kind and square: only steps that stay on
// the board and, for king, advisor, elephant and pawn, inside the piece's area. Rooks and
// cannons slide along their steps; horse legs and elephant eyes are tested when moving.
#include "Classes/Game/Logic/AI/AI_Kite/KiteTables.h"

#include <array>
#include <cstdint>

namespace kite {

struct StepList {
    uint8_t count = 0;
    int8_t step[8] = {};
};

namespace steps_detail {

struct Delta {
    int dx;
    int dy;
};

constexpr bool onBoard(int x, int y) {
    return x >= 0 && x < kFiles && y >= 0 && y < kRows;
}
constexpr bool inPalace(bool red, int x, int y) {
    return x >= 3 && x <= 5 && (red ? (y >= 0 && y <= 2) : (y >= 7 && y <= 9));
}
constexpr bool onOwnHalf(bool red, int y) {
    return red ? y <= 4 : y >= 5;
}

// Steps in the middle of the board, in generation order.
inline constexpr Delta kOrthogonal[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
inline constexpr Delta kDiagonal[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
inline constexpr Delta kElephant[4] = {{-2, 2}, {2, 2}, {2, -2}, {-2, -2}};
inline constexpr Delta kHorse[8] = {{1, -2}, {-1, -2}, {-2, -1}, {2, -1}, {-2, 1}, {-1, 2}, {1, 2}, {2, 1}};
inline constexpr Delta kRedPawnAcross[3] = {{1, 0}, {0, 1}, {-1, 0}};
inline constexpr Delta kBlackPawnAcross[3] = {{1, 0}, {0, -1}, {-1, 0}};

constexpr StepList build(bool red, Kind kind, int x, int y) {
    StepList list{};
    auto add = [&](const Delta& d, bool allowed) {
        if (allowed) list.step[list.count++] = static_cast<int8_t>(d.dx + kRowStride * d.dy);
    };
    switch (kind) {
    case Kind::King:
        for (const Delta& d : kOrthogonal)
            add(d, inPalace(red, x + d.dx, y + d.dy));
        break;
    case Kind::Advisor:
        for (const Delta& d : kDiagonal)
            add(d, inPalace(red, x + d.dx, y + d.dy));
        break;
    case Kind::Elephant:
        for (const Delta& d : kElephant)
            add(d, onBoard(x + d.dx, y + d.dy) && onOwnHalf(red, y + d.dy));
        break;
    case Kind::Horse:
        for (const Delta& d : kHorse)
            add(d, onBoard(x + d.dx, y + d.dy));
        break;
    case Kind::Rook:
    case Kind::Cannon:
        for (const Delta& d : kOrthogonal)
            add(d, onBoard(x + d.dx, y + d.dy));
        break;
    case Kind::Pawn:
        if (!onOwnHalf(red, y)) {
            for (const Delta& d : (red ? kRedPawnAcross : kBlackPawnAcross))
                add(d, onBoard(x + d.dx, y + d.dy));
        } else {
            const Delta forward{0, red ? 1 : -1};
            add(forward, onBoard(x, y + forward.dy));
        }
        break;
    }
    return list;
}

} // namespace steps_detail

// stepLists[side][kind][square], side 0 red, 1 black; empty lists off the board.
using StepTable = std::array<std::array<std::array<StepList, kSquareCount>, 7>, 2>;
inline constexpr StepTable stepLists = [] {
    StepTable t{};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 7; ++k)
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < kFiles; ++x)
                    t[static_cast<size_t>(side)][static_cast<size_t>(k)][static_cast<size_t>(square(x, y))] =
                        steps_detail::build(side == 0, static_cast<Kind>(k), x, y);
    return t;
}();

inline const StepList& stepsOf(int piece, int s) {
    return stepLists[(piece & kRed) ? 0 : 1][static_cast<size_t>(kindOf(piece))][static_cast<size_t>(s)];
}

// The leg of a horse step (the point it must find empty), relative to the horse.
constexpr int horseLeg(int step) {
    switch (step) {
    case -39:
    case -41:
        return -kRowStride;
    case 39:
    case 41:
        return kRowStride;
    case -22:
    case 18:
        return -1;
    case -18:
    case 22:
        return 1;
    default:
        return 0;
    }
}

// The eye of an elephant step.
constexpr int elephantEye(int step) {
    return step / 2;
}

} // namespace kite
