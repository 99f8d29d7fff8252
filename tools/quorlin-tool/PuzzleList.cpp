/*
 * Reads and writes the list of set positions. Reading goes over the same text twice, once through
 * LocalizedStrings for the positions and once line by line for the claimed lengths, then joins the
 * two by number. Formatting writes the claim lines in the shape that reading expects.
 */
#include "tools/quorlin-tool/PuzzleList.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/Logic/TextScan.h"

#include <fstream>
#include <map>
#include <sstream>

namespace puzzles {

namespace {

using TextScan::readNumber;
using TextScan::skip;

// "// FEN<k>: mate in <n><rest>"
bool parseClaim(const std::string& line, int& number, int& length, std::string& rest) {
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos || !skip(line, pos, "// FEN") || !readNumber(line, pos, 5, number) ||
        !skip(line, pos, ": mate in ") || !readNumber(line, pos, 3, length))
        return false;
    // The note keeps its leading space, because format() puts it straight after the number: "mate
    // in 5 (key)" gives " (key)".
    rest = line.substr(pos);
    // The file is read in binary, so a CRLF ending leaves its '\r' here.
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    return true;
}

} // namespace

bool PuzzleList::read(const std::string& path, std::vector<PuzzleEntry>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    // The string table is shared state: it is emptied first so that only this file's keys count,
    // copied, then emptied again. Strings loaded earlier are gone afterwards.
    LocalizedStrings::reset();
    LocalizedStrings::loadText(text);
    const auto table = LocalizedStrings::table();
    LocalizedStrings::reset();

    std::map<int, std::pair<int, std::string>> claims;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int number = 0, length = 0;
        std::string rest;
        if (parseClaim(line, number, length, rest)) claims[number] = {length, rest};
    }

    out.clear();
    // Stops at the first missing number, so `out` holds an unbroken run from FEN1.
    for (int k = 1;; ++k) {
        const auto it = table.find("FEN" + std::to_string(k));
        if (it == table.end()) break;
        const auto claim = claims.find(k);
        if (claim == claims.end()) {
            error = "FEN" + std::to_string(k) + " has no '// FEN" + std::to_string(k) + ": mate in N' line";
            return false;
        }
        out.push_back({k, it->second, claim->second.first, claim->second.second});
    }
    // A size difference means that keys were left over: with FEN1, FEN2 and FEN4 the run has two
    // entries, and FEN4 is named.
    if (out.size() != table.size()) {
        for (const auto& [key, value] : table) {
            bool known = false;
            for (const auto& e : out)
                known = known || key == "FEN" + std::to_string(e.number);
            if (!known) {
                error = "unexpected key '" + key + "' (keys must be FEN1, FEN2, ... without gaps)";
                return false;
            }
        }
    }
    if (out.empty()) {
        error = "no entries in '" + path + "'";
        return false;
    }
    return true;
}

std::string PuzzleList::format(const std::vector<PuzzleEntry>& entries,
                               const std::vector<std::string>& header) {
    std::string text;
    for (const auto& h : header)
        text += "// " + h + "\n";
    for (const auto& e : entries) {
        text +=
            "// FEN" + std::to_string(e.number) + ": mate in " + std::to_string(e.claimed) + e.note + "\n";
        text += "\"FEN" + std::to_string(e.number) + "\" = \"" + e.fen + "\";\n";
    }
    return text;
}

} // namespace puzzles
