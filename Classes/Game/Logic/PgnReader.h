#pragma once
// Reads xiangqi PGN (docs/game-records.md): the tags, then the moves in WXF, coordinate
// ("h2e2", "H2-E2"), Chinese or Vietnamese form, with move numbers, comments ({...} and
// "; ..."), variations ("(...)"), annotation glyphs and full-width characters skipped,
// up to the result or the next game's tags.
#include "Classes/Game/Logic/GameRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace PgnReader {

// The largest text and the most moves a record may have.
inline constexpr size_t kMaxText = 1 << 20;
inline constexpr size_t kMaxMoves = 2000;

// The first game of `text`. False, with a reason that names the line (and for a move,
// its number and side and its text) in `error`, for a text that cannot be a record: a
// broken tag, a bad FEN, a move that is not legal where it stands. `out` is set only on
// success.
bool read(std::string_view text, GameRecord& out, std::string& error);

// Only the tags of the first game, for lists of many records: `out` gets the tags,
// the FEN as written and the Result tag, and no moves. False, with the reason in
// `error`, for a broken tag.
bool readTags(std::string_view text, GameRecord& out, std::string& error);

} // namespace PgnReader
