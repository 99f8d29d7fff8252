/*
 * Loads a text book into a map from position text to encoded moves, once at construction, and
 * afterwards answers lookups with a randomly chosen candidate. A file that cannot be opened leaves
 * the book empty, so lookups give 0.
 */
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tern {

OpeningBook::OpeningBook(const std::string& path) {
    _read(path);
    srand48(static_cast<long>(std::time(nullptr)));
}

void OpeningBook::reportIllegalLine(int lineNumber) const {
    std::cerr << "Illegal book entry at line " << lineNumber << std::endl;
    QLOG("Illegal book entry at line %d", lineNumber);
}

void OpeningBook::_read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "Can't open " << path << std::endl;
        QLOG("Can't open %s", path.c_str());
        return;
    }
    std::string line;
    int lineNumber = 0;
    // A last line without its newline is not read: getline then stops at the end of file.
    while (std::getline(in, line) && !in.eof()) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t colon = line.find(':');
        if (line.size() > MAX_LINE || colon == std::string::npos) {
            reportIllegalLine(lineNumber);
            continue;
        }
        const std::string key = line.substr(0, colon);
        std::vector<uint16_t> moves;
        std::istringstream words(line.substr(colon + 1) + " ");
        std::string word;
        while (words >> word) {
            const Move move(word);
            // A word that does not parse gives from and to 0 and is dropped; 0 is also getMove's
            // answer for no move.
            if (move.from == 0 && move.to == 0) continue;
            // Squares up to 89 fit in a byte each: 64 to 67 becomes 64 * 256 + 67 = 16451.
            moves.push_back(static_cast<uint16_t>(move.from * 256 + move.to));
        }
        entries.emplace(key, std::move(moves)); // the first line of a position wins
    }
}

uint16_t OpeningBook::getMove(const Board& board) const {
    auto it = entries.find(board.getPosition());
    // An empty list must be caught here, or the remainder below would divide by zero.
    if (it == entries.end() || it->second.empty()) return 0;
    return it->second[static_cast<size_t>(lrand48()) % it->second.size()];
}

} // namespace tern
