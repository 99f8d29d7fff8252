// quorlin-tool result [--fen FEN] MOVE...: plays the moves from the position (the start
// position by default) and prints, on one line, how the game stands by the rules.
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Referee.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Replays a list of typed moves on a board and prints the referee's verdict on the position
// reached. setupResult binds the options and returns the closure that enters runResult; its loop
// hands each text to findMove, plays the move found on the shared rule object and judges again.
// Side 0 is red and any other value reads as black. Bad input leaves through usageError, so a
// verdict is printed only when every move was accepted.
const char* sideName(int side) {
    return side == 0 ? "red" : "black";
}

// The legal move of `side` that the text names, or null with the reason in `why`.
std::shared_ptr<GameMove> findMove(GameRule& rule, int side, const std::string& text, std::string& why) {
    int from = -1;
    int to = -1;
    if (!Notation::parseMoveText(text, from, to)) {
        why = "not a move (four characters: a file a-i and a rank 0-9, twice)";
        return nullptr;
    }
    const auto origin = rule.getCell(from);
    if (origin->isEmpty()) {
        why = "no piece stands on " + text.substr(0, 2);
        return nullptr;
    }
    if (origin->getPlayerId() != side) {
        why = std::string("the piece on ") + text.substr(0, 2) + " is " + sideName(1 - side) + "'s and " +
              sideName(side) + " is to move";
        return nullptr;
    }
    // The checks above only give a clearer reason for refusal; whether the move may be played is
    // decided by its presence in this generated list.
    for (const auto& m : rule.GenMove(side))
        if (m->to()->getCellId() == to && m->from()->getCellId() == from) return m;
    why = std::string("not a legal move for ") + sideName(side) + " here";
    return nullptr;
}

int runResult(const std::string& fen, const std::vector<std::string>& moves) {
    GameRule rule;
    rule.resetGameBoard();
    int side = 0;
    std::string error;
    // Without a FEN the reset board stays and side remains 0, red; otherwise the reader returns
    // the side to move, or a negative number with the reason in error.
    if (!fen.empty() && (side = tool::readTypedFen(fen, rule, error)) < 0)
        return tool::usageError("result: bad FEN '" + fen + "': " + error);

    GameResult result = Referee::judge(rule, side);
    for (size_t n = 0; n < moves.size(); ++n) {
        const std::string where = "result: move " + std::to_string(n + 1) + " '" + moves[n] + "': ";
        // Tested before a move rather than after it, so a game that ends on the last move is still
        // printed as a result and only a further move is an error.
        if (result.isOver()) return tool::usageError(where + "the game is over (" + result.text() + ")");
        const auto move = findMove(rule, side, moves[n], error);
        if (!move) return tool::usageError(where + error);
        rule.move(move);
        // The side changes before judging, because the verdict is asked for the player who must
        // now move.
        side = 1 - side;
        result = Referee::judge(rule, side);
    }
    std::printf("%s\n", result.text().c_str());
    return 0;
}

tool::Run setupResult(CLI::App& command) {
    struct Options {
        std::string fen;
        std::vector<std::string> moves;
    };
    // Parsing fills these fields after this function has returned, so the closure shares ownership
    // to keep them alive until the command runs.
    auto o = std::make_shared<Options>();
    command.add_option("--fen", o->fen, "the position they start from (the start by default)");
    command.add_option("moves", o->moves, "coordinate moves (h2e2), played in turn");
    return [o] { return runResult(o->fen, o->moves); };
}

} // namespace

QUORLIN_TOOL_COMMAND("result", "how the game stands by the rules after the moves", setupResult)
