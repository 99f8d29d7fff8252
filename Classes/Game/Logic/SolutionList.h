#pragma once
// The winning lines of the set positions, the file "res/FENSolutions" beside the list
// "res/FEN" (docs/set-positions.md): for each position in order, its mate length and one
// line of a forced mate against best defence, as move texts. Made once from the list by
// the mate prover; read by the game for its hints and its "Show solution".
#include <string>
#include <vector>

class SolutionList {
public:
    struct Move {
        int from = 0;
        int to = 0;
        bool operator==(const Move&) const = default;
    };
    struct Line {
        int length = 0;          // the attacker's moves to mate
        std::vector<Move> moves; // attacker and defender in turn, 2 * length - 1 moves
    };
    static constexpr int kMaxLength = 15;
    static constexpr int kMaxEntries = 10000;

    // Reads the file's text: comment lines ("//") and blank lines are skipped, every other
    // line is "FEN<k> mate in <n>: <move> <move> ..." with k counting 1, 2, 3, ... False,
    // with the line number and what is wrong in `error`, for anything else; `out` is then
    // empty.
    static bool parse(const std::string& text, std::vector<Line>& out, std::string& error);
    // The file's text: `header` as comment lines, then one line per entry.
    static std::string format(const std::vector<Line>& lines, const std::vector<std::string>& header);
    // Why `line` is not a legal mate of its length from the position `fen` (each move
    // legal in turn, the last one leaving the other side without a legal move); empty
    // when it is one.
    static std::string problem(const std::string& fen, const Line& line);
};
