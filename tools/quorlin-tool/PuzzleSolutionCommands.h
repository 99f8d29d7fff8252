#pragma once
// quorlin-tool puzzles solutions | solution | report: the shipped winning lines of the set
// positions, made from the list by the mate prover, and the prover's statistics.
#include "tools/quorlin-tool/ToolCommand.h"

#include <string>
#include <utility>
#include <vector>

namespace puzzles {

// solutions LIST --out FILE: the winning line of every entry, written as the game reads it.
int runSolutions(const std::string& list, const std::string& out);
// solution N: position N's FEN on one line, its shipped line as move texts on the next.
int runSolution(const std::string& n);
// report LIST: a Markdown table of each entry's mate length, nodes to prove and winning
// first moves, and where the order does not rise.
int runReport(const std::string& list);

// The three as subcommands of `puzzles`, each with what runs it.
void addSolutionCommands(CLI::App& puzzles, std::vector<std::pair<CLI::App*, tool::Run>>& parts);

} // namespace puzzles
