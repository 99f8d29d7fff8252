// quorlin-tool dark-moves [FEN]: the legal moves of the side to move in a dark-chess
// position (its text form, docs/dark-chess.md; the start when none is given), four
// characters each, in generation order.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/DarkPosition.h"

#include <cstdio>
#include <string>

namespace {

int runDarkMoves(const std::vector<std::string>& args) {
    std::string fen;
    for (const auto& a : args) {
        if (a.size() > 1 && a[0] == '-' && a[1] == '-')
            return tool::usageError("dark-moves: unknown option '" + a + "'");
        fen += (fen.empty() ? "" : " ") + a;
    }
    DarkPosition position;
    std::string error;
    if (!fen.empty() && !position.readFEN(fen, error))
        return tool::usageError("dark-moves: bad position '" + Utils::shortened(fen) + "': " + error);
    DarkPosition::MoveList list;
    position.legalMoves(list);
    std::string line;
    for (int i = 0; i < list.size; ++i) {
        if (!line.empty()) line += ' ';
        line += DarkPosition::moveText(list.moves[i], DarkPosition::Outcome{}, position.sideToMove());
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace

QUORLIN_TOOL_COMMAND("dark-moves",
                     "dark-moves [FEN]  the legal moves of the side to move in a dark-chess position",
                     runDarkMoves)
