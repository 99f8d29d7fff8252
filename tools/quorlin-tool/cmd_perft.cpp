// quorlin-tool perft DEPTH [FEN] [--divide]: leaf-node counts of GameRule::GenMove.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/GameRulePerft.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kMaxDepth = 12;

int runPerft(const std::vector<std::string>& args) {
    bool divide = false;
    std::string depthText;
    std::string fen;
    for (const auto& a : args) {
        if (a == "--divide") {
            divide = true;
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return tool::usageError("perft: unknown option '" + a + "'");
        } else if (depthText.empty()) {
            depthText = a;
        } else {
            fen += (fen.empty() ? "" : " ") + a;
        }
    }
    if (depthText.empty())
        return tool::usageError("perft: missing DEPTH (usage: perft DEPTH [FEN] [--divide])");
    int depth = 0;
    for (const char c : depthText) {
        if (c < '0' || c > '9' || depth > kMaxDepth)
            return tool::usageError("perft: bad DEPTH '" + depthText + "'");
        depth = depth * 10 + (c - '0');
    }
    if (depth > kMaxDepth) return tool::usageError("perft: DEPTH must be 0 to " + std::to_string(kMaxDepth));

    GameRule rule;
    int side = 0;
    std::string error;
    if (fen.empty()) {
        rule.resetGameBoard();
    } else if ((side = tool::readTypedFen(fen, rule, error)) < 0) {
        return tool::usageError("perft: bad FEN '" + Utils::shortened(fen) + "': " + error);
    }
    uint64_t nodes = 0;
    if (divide) {
        for (const auto& [move, n] : GameRulePerft::divide(rule, side, depth)) {
            std::printf("%s %llu\n", move.c_str(), static_cast<unsigned long long>(n));
            nodes += n;
        }
        if (depth == 0) nodes = 1;
    } else {
        nodes = GameRulePerft::count(rule, side, depth);
    }
    std::printf("nodes %llu\n", static_cast<unsigned long long>(nodes));
    return 0;
}

} // namespace

QUORLIN_TOOL_COMMAND("perft", "perft DEPTH [FEN] [--divide]  count the leaf nodes of the move generator",
                     runPerft)
