// The Tern opening book (res/book_tern.dat) from the repertoire: every line is played
// through a Tern board, and each position on the way lists the moves the repertoire plays
// from it, one "<position>: <move> ..." line per position, in the order first met.
#include "tools/quorlin-tool/Repertoire.h"

#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

using namespace tern;

namespace {

int writeTernBook(const std::vector<tool::RepertoireLine>& lines, const std::string& outPath) {
    std::map<std::string, std::vector<std::string>> candidates;
    for (const auto& line : lines) {
        Board board;
        Lawyer lawyer(board);
        for (const auto& text : line.moves) {
            const Move move(text);
            if (move.isNull() || !lawyer.legalMove(move)) {
                std::fprintf(stderr, "quorlin-tool: book: line %d: illegal move %s\n", line.lineNumber,
                             text.c_str());
                return 2;
            }
            auto& list = candidates[board.getPosition()];
            if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
            board.makeMove(move);
        }
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "quorlin-tool: book: cannot write %s\n", outPath.c_str());
        return 1;
    }
    size_t dropped = 0;
    for (const auto& [position, moves] : candidates) {
        std::string entry = position + ":";
        for (const auto& text : moves) {
            // The engine skips longer lines; candidates beyond the limit are left out.
            if (entry.size() + 1 + text.size() > OpeningBook::MAX_LINE) {
                ++dropped;
                continue;
            }
            entry += " " + text;
        }
        out << entry << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "quorlin-tool: book: writing %s failed\n", outPath.c_str());
        return 1;
    }
    if (dropped > 0)
        std::fprintf(stderr, "quorlin-tool: book: %zu moves left out of over-long lines\n", dropped);
    std::printf("book: %zu lines, %zu positions written to %s\n", lines.size(), candidates.size(),
                outPath.c_str());
    return 0;
}

} // namespace

QUORLIN_BOOK_WRITER("tern", writeTernBook)
