// The Crane opening book (res/BOOK.DAT) from the repertoire: every line is played through
// the Crane position, and each position on the way gets a record (its lock1, the move
// played, the line's weight). A move reached by several lines keeps the largest weight.
#include "tools/quorlin-tool/Repertoire.h"

#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/Notation.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace {

int writeCraneBook(const std::vector<tool::RepertoireLine>& lines, const std::string& outPath) {
    std::map<std::pair<uint32_t, uint16_t>, uint16_t> records;
    std::set<uint32_t> positions;
    for (const auto& line : lines) {
        Crane::init_game(nullptr, 'w');
        for (const auto& text : line.moves) {
            int fromCell = 0, toCell = 0;
            const bool wellFormed = Notation::parseMoveText(text, fromCell, toCell);
            const uint32_t lock = Crane::position().zobrist.lock1;
            if (!wellFormed || !Crane::on_human_move(Notation::digitText(fromCell, toCell))) {
                std::fprintf(stderr, "quorlin-tool: book: line %d: illegal move %s\n", line.lineNumber,
                             text.c_str());
                return 2;
            }
            positions.insert(lock);
            const int from = Crane::squareOf(fromCell % 9, 9 - fromCell / 9);
            const int to = Crane::squareOf(toCell % 9, 9 - toCell / 9);
            uint16_t& weight = records[{lock, static_cast<uint16_t>(Crane::makeMove(from, to))}];
            weight = std::max<uint16_t>(weight, static_cast<uint16_t>(line.weight));
        }
    }
    if (records.size() > static_cast<size_t>(Crane::MAX_BOOK_SIZE)) {
        std::fprintf(stderr, "quorlin-tool: book: %zu records, more than the %d a book can hold\n",
                     records.size(), Crane::MAX_BOOK_SIZE);
        return 1;
    }
    FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "quorlin-tool: book: cannot write %s\n", outPath.c_str());
        return 1;
    }
    // The map is ordered by lock, then move: the order the engine's binary search needs.
    bool ok = true;
    for (const auto& [key, weight] : records) {
        uint8_t bytes[Crane::BOOK_RECORD_SIZE];
        Crane::EncodeBookEntry(Crane::BookEntry{key.first, key.second, weight}, bytes);
        ok = ok && std::fwrite(bytes, 1, sizeof(bytes), out) == sizeof(bytes);
    }
    ok = (std::fclose(out) == 0) && ok;
    if (!ok) {
        std::fprintf(stderr, "quorlin-tool: book: writing %s failed\n", outPath.c_str());
        return 1;
    }
    std::printf("book: %zu lines, %zu positions, %zu records written to %s\n", lines.size(), positions.size(),
                records.size(), outPath.c_str());
    return 0;
}

} // namespace

QUORLIN_BOOK_WRITER("crane", writeCraneBook)
