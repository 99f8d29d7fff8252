/*
 * Walks the legal move tree on a single GameRule, undoing each move before trying the next, so the
 * board ends as it began.
 */
#include "Classes/Game/Logic/GameRulePerft.h"

#include "Classes/Game/Logic/Utility.h"

uint64_t GameRulePerft::count(GameRule& rule, int side, int depth) {
    if (depth <= 0) return 1;
    const auto moves = rule.GenMove(side);
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const auto& m : moves) {
        // The generated moves hold snapshots, so the board's own cells are fetched by id for
        // makeMove to write to.
        rule.makeMove(rule.getCell(m->from()->getCellId()), rule.getCell(m->to()->getCellId()));
        total += count(rule, 1 - side, depth - 1);
        rule.unMakeMove();
    }
    return total;
}

std::vector<std::pair<std::string, uint64_t>> GameRulePerft::divide(GameRule& rule, int side, int depth) {
    std::vector<std::pair<std::string, uint64_t>> result;
    if (depth <= 0) return result;
    for (const auto& m : rule.GenMove(side)) {
        const int from = m->from()->getCellId();
        const int to = m->to()->getCellId();
        rule.makeMove(rule.getCell(from), rule.getCell(to));
        // The count runs while the root move is still on the board.
        result.emplace_back(Utility::toComputerMove(from, to), count(rule, 1 - side, depth - 1));
        rule.unMakeMove();
    }
    return result;
}
