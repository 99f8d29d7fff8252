#pragma once
// A game to replay or play on from text a player pasted: a FEN (a game starting there,
// no moves yet) or a record in any form PgnReader reads.
#include "Classes/Game/Logic/GameRecord.h"

#include <string>
#include <string_view>

namespace PastedGame {

// False, with the reason in `error`, for text that is neither a playable position nor a
// record; `out` is set only on success.
bool read(std::string_view text, GameRecord& out, std::string& error);

} // namespace PastedGame
