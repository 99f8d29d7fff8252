#pragma once
// Scores and limits of the Crane search.
namespace Crane {

inline constexpr int MATE_VALUE = 10000;
inline constexpr int WIN_VALUE = 9800; // above: a forced win found
inline constexpr int BAN_VALUE = 9900; // above: a win that does not depend on repetitions
inline constexpr int DRAW_VALUE = 20;
inline constexpr int ADVANCED_VALUE = 3; // side-to-move bonus
inline constexpr int NULL_MARGIN = 400;
inline constexpr int NULL_DEPTH = 2;
inline constexpr int RANDOM_MASK = 7;
inline constexpr int LIMIT_DEPTH = 64; // plies below the root
inline constexpr int MAX_GEN_MOVES = 128;
inline constexpr int MAX_MOVE_RECORDS = 256;
inline constexpr int MAX_BOOK_SIZE = 16384;

} // namespace Crane
