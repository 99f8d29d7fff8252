// quorlin-tool dark-moves [FEN]: the legal moves of the side to move in a dark-chess
// position (its text form, docs/dark-chess.md; the start when none is given), four
// characters each, in generation order.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/DarkPosition.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

int runDarkMoves(const std::vector<std::string>& words) {
    const std::string fen = tool::joinWords(words);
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

tool::Run setupDarkMoves(CLI::App& command) {
    auto fen = std::make_shared<std::vector<std::string>>();
    command.add_option("fen", *fen, "the position (dark-chess text form); the start by default");
    return [fen] { return runDarkMoves(*fen); };
}

} // namespace

QUORLIN_TOOL_COMMAND("dark-moves", "the legal moves of the side to move in a dark-chess position",
                     setupDarkMoves)
