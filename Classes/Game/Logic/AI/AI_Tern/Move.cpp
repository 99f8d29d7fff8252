#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

#include "Classes/Game/Logic/Notation.h"

#include <cctype>

namespace tern {

const Move Move::_null;

// Tern squares count ranks from the first FEN rank, cell ids from red's back rank: the
// same point with its row mirrored, both ways.
static int mirrorRow(int point) {
    return (9 - point / 9) * 9 + point % 9;
}

Move::Move(const std::string& text) {
    // The file letters may be written in upper case.
    std::string lower = text;
    for (size_t i = 0; i < lower.size(); i += 2)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    int f = 0, t = 0;
    if (Notation::parseMoveText(lower, f, t)) {
        from = mirrorRow(f);
        to = mirrorRow(t);
    }
}

std::string Move::getText() const {
    if (from < 0 || from > 89 || to < 0 || to > 89) return {};
    return Notation::moveText(mirrorRow(from), mirrorRow(to));
}

} // namespace tern
