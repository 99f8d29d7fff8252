// quorlin-tool perft DEPTH [FEN] [--divide]: leaf-node counts of GameRule::GenMove.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Upper bound for the depth argument, enforced by the option check in setupPerft; runPerft does
// not test it again.
constexpr int kMaxDepth = 12;

struct PerftOptions {
    int depth = 0;
    std::vector<std::string> fen;
    bool divide = false;
};

// Sets up the position as typed, or the start with side 0 to move, then counts either in one go or
// move by move. Both ways end with the same "nodes" line.
int runPerft(const PerftOptions& o) {
    const std::string fen = tool::joinWords(o.fen);
    const int depth = o.depth;
    GameRule rule;
    int side = 0;
    std::string error;
    if (fen.empty()) {
        rule.resetGameBoard();
    } else if ((side = tool::readTypedFen(fen, rule, error)) < 0) {
        return tool::usageError("perft: bad FEN '" + Utils::shortened(fen) + "': " + error);
    }
    uint64_t nodes = 0;
    if (o.divide) {
        // The total is the sum of the counts below the first moves: three moves with 40, 38 and 42
        // leaves give 120.
        for (const auto& [move, n] : GameRulePerft::divide(rule, side, depth)) {
            std::printf("%s %llu\n", move.c_str(), static_cast<unsigned long long>(n));
            nodes += n;
        }
        // At depth 0 no first move is played, so there is nothing to sum; the position itself is
        // the one leaf.
        if (depth == 0) nodes = 1;
    } else {
        nodes = GameRulePerft::count(rule, side, depth);
    }
    // The cast makes the argument match %llu on platforms where uint64_t is unsigned long.
    std::printf("nodes %llu\n", static_cast<unsigned long long>(nodes));
    return 0;
}

tool::Run setupPerft(CLI::App& command) {
    auto o = std::make_shared<PerftOptions>();
    command.add_option("depth", o->depth, "plies to count")->required()->check(CLI::Range(0, kMaxDepth));
    command.add_option("fen", o->fen, "the position (FEN: board and side to move); the start by default");
    command.add_flag("--divide", o->divide, "the count below each first move");
    return [o] { return runPerft(*o); };
}

} // namespace

QUORLIN_TOOL_COMMAND("perft", "count the leaf nodes of the move generator", setupPerft)
