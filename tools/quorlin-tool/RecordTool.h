#pragma once
// What `quorlin-tool record` does, apart from reading its arguments: WXF texts of
// coordinate moves, records rewritten in another move form, positions of a record.
#include "Classes/Game/Logic/PgnWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace tool {

// The WXF text of each coordinate move played in turn from `fen` (empty: the start
// position), one a line, into `out`. At the first move that is not legal it stops and
// returns false with the reason in `error` (`out` holds the lines before it); also false
// for a bad FEN.
bool wxfOfMoves(const std::string& fen, const std::vector<std::string>& moves, std::string& out,
                std::string& error);

// The record `text` written again with its moves in `form`.
bool convertRecord(std::string_view text, PgnWriter::MoveForm form, std::string& out, std::string& error);

// The FEN of the position after `plies` moves of the record (`plies` < 0: all of them).
bool fenOfRecord(std::string_view text, long plies, std::string& out, std::string& error);

} // namespace tool
