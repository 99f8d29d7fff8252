// quorlin-tool moves [FEN]: the legal moves of the side to move, in generation order.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Without a FEN the standard start is set up and side 0 moves. Otherwise readTypedFen fills `rule`
// and returns the side to move, or a negative number with the reason in `error`.
int runMoves(const std::vector<std::string>& words) {
    const std::string fen = tool::joinWords(words);
    GameRule rule;
    int side = 0;
    std::string error;
    if (fen.empty()) {
        rule.resetGameBoard();
    } else if ((side = tool::readTypedFen(fen, rule, error)) < 0) {
        return tool::usageError("moves: bad FEN '" + Utils::shortened(fen) + "': " + error);
    }
    std::string line;
    for (const auto& m : rule.GenMove(side)) {
        // The space goes before every move but the first, so the line has none at its end. A
        // position without legal moves prints an empty line and still returns 0.
        if (!line.empty()) line += ' ';
        line += Utility::toComputerMove(m->from()->getCellId(), m->to()->getCellId());
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

// The parsed words outlive this function because the returned lambda shares ownership of them.
tool::Run setupMoves(CLI::App& command) {
    auto fen = std::make_shared<std::vector<std::string>>();
    command.add_option("fen", *fen, "the position (FEN: board and side to move); the start by default");
    return [fen] { return runMoves(*fen); };
}

} // namespace

QUORLIN_TOOL_COMMAND("moves", "the legal moves of the side to move, in generation order", setupMoves)
