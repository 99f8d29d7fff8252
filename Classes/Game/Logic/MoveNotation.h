#pragma once
// Moves written for people and read back: WXF for English, traditional Chinese shown
// beside it, and the Vietnamese form for Vietnamese (docs/notation.md). The machine form
// of a move stays the coordinate text of Notation ("h2e2").
#include "Classes/Game/Logic/FastBoard.h"

#include <string>
#include <string_view>

namespace MoveNotation {

enum class Style { Wxf, Chinese, Vietnamese };

// The text of a move of the side to move on `board`; empty when no piece stands on its
// origin. The move is taken as given: checks and captures are not marked.
std::string write(const FastBoard& board, const FastBoard::Move& move, Style style);

// The legal move of the side to move that `text` names. False, with the reason in
// `error`, when no legal move is written so (or, for a text in none of the forms, more
// than one). The board is left as it was.
bool read(FastBoard& board, std::string_view text, Style style, FastBoard::Move& out, std::string& error);

// The same for a coordinate text ("h2e2", also "H2-E2").
bool readCoordinates(FastBoard& board, std::string_view text, FastBoard::Move& out, std::string& error);

} // namespace MoveNotation
