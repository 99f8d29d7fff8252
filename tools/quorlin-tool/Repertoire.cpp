/*
 * Loads lines of play with their weights and keeps the table of book writers that can consume
 * them. A file is read into memory under a size limit and handed to the text parser, which stops
 * at the first bad line. Writers register by name in a map shared by the register and find
 * functions.
 */
#include "tools/quorlin-tool/Repertoire.h"

#include "BaseCode/Utils/Utils.h"
#include "Classes/Game/Logic/Notation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tool {

namespace {

// Registration runs from static initialisers in other source files, whose order is not fixed, so
// the map is created on first use.
std::map<std::string, BookWriterFn>& writers() {
    static std::map<std::string, BookWriterFn> all;
    return all;
}

// Only the form of the move is tested; no board is involved, so an illegal move passes.
bool isMoveString(const std::string& word) {
    int from = 0, to = 0;
    return Notation::parseMoveText(word, from, to);
}

} // namespace

bool readRepertoire(const std::string& path, std::vector<RepertoireLine>& lines, std::string& error) {
    lines.clear();
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "cannot read " + path + " (not a file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // At most one byte beyond the limit: enough to refuse a larger file.
    std::string text(kMaxRepertoireBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // A file shorter than the buffer sets both the fail and end-of-file bits, which is the normal
    // case. Failure without end of file means a failed open or read.
    if (!in && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    if (text.size() > kMaxRepertoireBytes) {
        error = path + " is larger than " + std::to_string(kMaxRepertoireBytes) + " bytes";
        return false;
    }
    return parseRepertoire(text, path, lines, error);
}

bool parseRepertoire(const std::string& source, const std::string& name, std::vector<RepertoireLine>& lines,
                     std::string& error) {
    lines.clear();
    std::istringstream in(source);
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
        const std::string where = name + ":" + std::to_string(number) + ": ";
        if (all.size() < 2) {
            error = where + "a line needs at least one move and a weight";
            return false;
        }
        const std::string& weightText = all.back();
        char* end = nullptr;
        const long weight = std::strtol(weightText.c_str(), &end, 10);
        // "12x" fails because parsing stops at the x, and a number too large for long is clamped
        // by strtol and so fails the upper bound.
        if (weightText.empty() || *end != '\0' || weight < 1 || weight > 65535) {
            error =
                where + "the weight '" + Utils::shortened(weightText) + "' is not a number from 1 to 65535";
            return false;
        }
        RepertoireLine line;
        line.weight = static_cast<int>(weight);
        line.lineNumber = number;
        // The last word is the weight, so of four words only the first three are read as moves.
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            if (!isMoveString(all[i])) {
                error = where + "'" + Utils::shortened(all[i]) + "' is not a move string";
                return false;
            }
            line.moves.push_back(all[i]);
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        error = name + ": no line of play";
        return false;
    }
    return true;
}

// The result is constant; it exists so that the macro can initialise a static with the call.
// Registering a name again replaces its writer.
bool registerBookWriter(const char* engine, BookWriterFn writer) {
    writers()[engine] = writer;
    return true;
}

BookWriterFn findBookWriter(const std::string& engine) {
    auto it = writers().find(engine);
    return it == writers().end() ? nullptr : it->second;
}

} // namespace tool
