#pragma once
// quorlin-tool puzzles solutions | solution | report: the shipped winning lines of the set
// positions, made from the list by the mate prover, and the prover's statistics.
#include <string>
#include <vector>

namespace puzzles {

// solutions LIST --out FILE: the winning line of every entry, written as the game reads it.
int runSolutions(const std::vector<std::string>& args);
// solution N: position N's FEN on one line, its shipped line as move texts on the next.
int runSolution(const std::vector<std::string>& args);
// report LIST: a Markdown table of each entry's mate length, nodes to prove and winning
// first moves, and where the order does not rise.
int runReport(const std::vector<std::string>& args);

} // namespace puzzles
