/*
 * Proves, prints and measures the winning lines of set positions. A list is read into entries
 * first; writing the solutions and making the report then pass each entry through prove(), while
 * showing one solution looks up a line stored earlier. The stored lines carry no numbers, so they
 * belong to the positions by their order alone. addSolutionCommands only registers the three
 * commands with the actions that run them later.
 */
#include "tools/quorlin-tool/PuzzleSolutionCommands.h"

#include "Classes/Game/Logic/FastBoard.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/SolutionList.h"
#include "tools/quorlin-tool/PuzzleList.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace puzzles {

namespace {

// Only the single-solution command reads from here; the other two take the list's path as an
// argument.
const std::string kResources = std::string(QUORLIN_SOURCE_DIR) + "/Resources/Quorlin/res/";

bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The prover's effort on an entry, as the list is ordered by: nodes of a fresh prover
// proving it from length 1.
struct Proof {
    // Stays -1 when the position does not load or no mate is proved.
    int length = -1;
    uint64_t nodes = 0;
    size_t winningFirstMoves = 0;
    SolutionList::Line line;
};

// Each call has a prover of its own, so an entry's node count owes nothing to the entries before
// it. The claimed length is the bound given to the search.
Proof prove(const PuzzleEntry& entry) {
    Proof proof;
    FastBoard board;
    if (!board.load(entry.fen)) return proof;
    MateProver prover;
    proof.length = prover.solve(board, entry.claimed);
    // Read directly after solve(), before the calls below can search further, so that it measures
    // the proof alone.
    proof.nodes = prover.nodes();
    if (proof.length < 0) return proof;
    proof.winningFirstMoves = prover.winningMoves(board, proof.length).size();
    proof.line.length = proof.length;
    for (const auto& m : prover.principalLine(board, proof.length))
        proof.line.moves.push_back({m.from, m.to});
    return proof;
}

} // namespace

int runSolutions(const std::string& list, const std::string& out) {
    std::vector<PuzzleEntry> entries;
    std::string error;
    if (!PuzzleList::read(list, entries, error)) return tool::usageError("puzzles solutions: " + error);
    std::vector<SolutionList::Line> lines;
    for (const auto& e : entries) {
        const Proof proof = prove(e);
        // Any difference stops the run, an unproved entry (-1) as well as a mate shorter than
        // claimed.
        if (proof.length != e.claimed) {
            std::fprintf(stderr, "FEN%d: the prover finds no mate in %d\n", e.number, e.claimed);
            return 1;
        }
        // The line is checked against the position before it is kept. The output file is opened
        // only after the whole list has passed, so a bad entry leaves an existing file as it was.
        const std::string problem = SolutionList::problem(e.fen, proof.line);
        if (!problem.empty()) {
            std::fprintf(stderr, "FEN%d: %s\n", e.number, problem.c_str());
            return 1;
        }
        lines.push_back(proof.line);
    }
    const std::vector<std::string> header = {
        "Winning lines of the set positions in FEN beside this file, one per entry in order: red's",
        "winning moves and black's longest defence, ending in mate (or a side without a move).",
        "Made by the mate prover: quorlin-tool puzzles solutions Resources/Quorlin/res/FEN --out FILE",
    };
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << SolutionList::format(lines, header);
    // A failed open leaves the stream in a failed state, so this one test covers both opening and
    // writing.
    if (!file.flush()) return tool::usageError("puzzles solutions: cannot write '" + out + "'");
    std::printf("wrote %zu lines\n", lines.size());
    return 0;
}

int runSolution(const std::string& word) {
    std::vector<PuzzleEntry> entries;
    std::string error, text;
    if (!PuzzleList::read(kResources + "FEN", entries, error))
        return tool::usageError("puzzles solution: " + error);
    const std::string path = kResources + "FENSolutions";
    std::vector<SolutionList::Line> lines;
    if (!readText(path, text)) return tool::usageError("puzzles solution: cannot read '" + path + "'");
    if (!SolutionList::parse(text, lines, error))
        return tool::usageError("puzzles solution: '" + path + "': " + error);
    int n = 0;
    // At most four digits keeps stoi within range and away from exceptions. Other input leaves n
    // at 0, which the range test refuses; "007" is read as 7.
    const bool digits =
        !word.empty() && word.size() <= 4 && word.find_first_not_of("0123456789") == std::string::npos;
    if (digits) n = std::stoi(word);
    if (n < 1 || n > static_cast<int>(entries.size()))
        return tool::usageError("puzzles solution: N must be a number from 1 to " +
                                std::to_string(entries.size()));
    // Lines and positions are matched by place, so with unequal counts the index n - 1 could pair
    // a position with another's line or run past the end.
    if (lines.size() != entries.size())
        return tool::usageError("puzzles solution: '" + path + "' has " + std::to_string(lines.size()) +
                                " lines for " + std::to_string(entries.size()) + " positions");
    std::string moves;
    for (const auto& m : lines[n - 1].moves) {
        if (!moves.empty()) moves += ' ';
        moves += Notation::moveText(m.from, m.to);
    }
    std::printf("%s\n%s\n", entries[n - 1].fen.c_str(), moves.c_str());
    return 0;
}

// Unlike the solutions command, it does not stop at an entry without a proof; the row then shows
// -1 as its length.
int runReport(const std::string& list) {
    std::vector<PuzzleEntry> entries;
    std::string error;
    if (!PuzzleList::read(list, entries, error)) return tool::usageError("puzzles report: " + error);
    std::string table =
        "| position | mate in | nodes to prove | winning first moves |\n|---:|---:|---:|---:|\n";
    std::string drops;
    Proof last;
    int drop = 0;
    for (const auto& e : entries) {
        const Proof proof = prove(e);
        char row[128];
        std::snprintf(row, sizeof row, "| %d | %d | %llu | %zu |\n", e.number, proof.length,
                      static_cast<unsigned long long>(proof.nodes), proof.winningFirstMoves);
        table += row;
        // A fall in either measure counts: mate in 3 with 900 nodes after mate in 3 with 1200 is
        // listed. The first entry has no predecessor to compare with.
        if (e.number > 1 && (proof.length < last.length || proof.nodes < last.nodes)) {
            ++drop;
            std::snprintf(
                row, sizeof row, "- %d after %d: mate in %d after mate in %d, %llu nodes after %llu\n",
                e.number, e.number - 1, proof.length, last.length,
                static_cast<unsigned long long>(proof.nodes), static_cast<unsigned long long>(last.nodes));
            drops += row;
        }
        // The comparison is with the direct neighbour, not with the highest value so far, so one
        // very hard entry marks only the next one.
        last = proof;
    }
    std::printf("%s\nPlaces where a measure falls from one position to the next (%d):\n\n%s", table.c_str(),
                drop, drops.empty() ? "- none\n" : drops.c_str());
    return 0;
}

void addSolutionCommands(CLI::App& puzzles, std::vector<std::pair<CLI::App*, tool::Run>>& parts) {
    struct Files {
        std::string list, out;
    };
    CLI::App* solutions = puzzles.add_subcommand("solutions", "the winning line of every entry of a list");
    // CLI11 fills these fields after this function has returned, so they cannot be locals. The
    // lambda's copy of the pointer keeps them alive as long as the action is stored in `parts`.
    auto made = std::make_shared<Files>();
    solutions->add_option("list", made->list, "the list (res/FEN)")->required();
    solutions->add_option("--out", made->out, "the file of winning lines to write")->required();
    parts.emplace_back(solutions, [made] { return runSolutions(made->list, made->out); });

    CLI::App* solution = puzzles.add_subcommand("solution", "a set position and its shipped winning line");
    // Kept as text so that runSolution can refuse a bad number with a message that names the valid
    // range.
    auto n = std::make_shared<std::string>();
    solution->add_option("n", *n, "the position's number, from 1")->required();
    parts.emplace_back(solution, [n] { return runSolution(*n); });

    CLI::App* report = puzzles.add_subcommand("report", "mate lengths, proof sizes and key moves of a list");
    auto list = std::make_shared<std::string>();
    report->add_option("list", *list, "the list (res/FEN)")->required();
    parts.emplace_back(report, [list] { return runReport(*list); });
}

} // namespace puzzles
