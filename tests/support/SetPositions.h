#pragma once
// The committed set positions for the tests and benchmarks: each entry of res/FEN with
// the length its claim line states and its winning line from res/FENSolutions (empty
// when that file does not read). Header only; the includer links the rules.
#include "Classes/Game/Logic/SolutionList.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct SetPosition {
    std::string fen;
    int claimed = 0;
    SolutionList::Line line;
};

inline std::string setPositionFile(const std::string& name) {
    std::ifstream in(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<SetPosition> committedSetPositions() {
    std::vector<SetPosition> out;
    const std::string list = setPositionFile("FEN");
    const std::regex item(R"re(// FEN[0-9]+: mate in ([0-9]+)[^\n]*\n"FEN[0-9]+" = "([^"]+)";)re");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[2], std::stoi((*it)[1]), {}});
    std::vector<SolutionList::Line> lines;
    std::string error;
    if (SolutionList::parse(setPositionFile("FENSolutions"), lines, error))
        for (size_t i = 0; i < out.size() && i < lines.size(); ++i)
            out[i].line = lines[i];
    return out;
}

} // namespace testsupport
