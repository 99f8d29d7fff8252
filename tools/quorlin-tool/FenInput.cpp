/*
 * Turns a typed FEN into a position by checking the text, then the board, then the rules, and
 * stops at the first fault. `rule` may already be changed when a later check fails.
 */
#include "tools/quorlin-tool/FenInput.h"

#include "tools/quorlin-tool/UciText.h"

namespace tool {

int readTypedFen(const std::string& fen, GameRule& rule, std::string& error) {
    std::string normalized;
    if (!normalizeFen(fen, normalized, error)) return -1;
    const int side = rule.readFEN(normalized);
    if (side < 0) {
        error = "the board cannot hold this position";
        return -1;
    }
    for (int s = 0; s < 2; ++s) {
        // getPosKing gives the last palace point when the king is not in its palace.
        const auto king = rule.getCell(rule.getPosKing(s));
        // A missing king fails here too and gets the same message.
        if (king->getChessId() != 0 || king->getPlayerId() != s) {
            error = s == 0 ? "the red king stands outside its palace"
                           : "the black king stands outside its palace";
            return -1;
        }
    }
    if (const std::string problem = rule.positionProblem(side); !problem.empty()) {
        error = problem;
        return -1;
    }
    return side;
}

} // namespace tool
