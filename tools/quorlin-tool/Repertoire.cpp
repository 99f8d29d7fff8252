/*
 * Parses the repertoire text into weighted lines and keeps a table of book writers by engine name.
 * Writers enter the table through registerBookWriter(), which the header's macro calls during
 * static initialisation, and findBookWriter() looks them up later. Reading stops at the first
 * malformed line with the earlier lines still in the output, so the output counts only when the
 * result is true.
 */
#include "tools/quorlin-tool/Repertoire.h"

#include "Classes/Game/Logic/Notation.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace tool {

namespace {

std::map<std::string, BookWriterFn>& writers() {
    // A function-local static is built on the first call, so it exists whatever order the source
    // files' registrations run in.
    static std::map<std::string, BookWriterFn> all;
    return all;
}

bool isMoveString(const std::string& word) {
    int from = 0, to = 0;
    return Notation::parseMoveText(word, from, to);
}

} // namespace

bool readRepertoire(const std::string& path, std::vector<RepertoireLine>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    lines.clear();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> all;
        for (std::string w; words >> w;)
            all.push_back(w);
        if (all.empty()) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (all.size() < 2) {
            error = where + "a line needs at least one move and a weight";
            return false;
        }
        const std::string& weightText = all.back();
        char* end = nullptr;
        const long weight = std::strtol(weightText.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12x" fails on *end; a number too
        // large for long is clamped and fails the range test.
        if (weightText.empty() || *end != '\0' || weight < 1 || weight > 65535) {
            error = where + "the weight '" + weightText + "' is not a number from 1 to 65535";
            return false;
        }
        RepertoireLine line;
        line.weight = static_cast<int>(weight);
        line.lineNumber = number;
        // The last word is the weight, so the loop ends one short of it.
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            if (!isMoveString(all[i])) {
                error = where + "'" + all[i] + "' is not a move string";
                return false;
            }
            line.moves.push_back(all[i]);
        }
        lines.push_back(std::move(line));
    }
    return true;
}

bool registerBookWriter(const char* engine, BookWriterFn writer) {
    writers()[engine] = writer;
    return true;
}

BookWriterFn findBookWriter(const std::string& engine) {
    auto it = writers().find(engine);
    // An unknown name gives null, and find() adds no entry for it.
    return it == writers().end() ? nullptr : it->second;
}

} // namespace tool
