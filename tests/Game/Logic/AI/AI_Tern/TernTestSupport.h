#pragma once
// Helpers of the Tern tests: the legal moves of a position as move strings, and the
// engine switches put back to their defaults.
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"

#include <algorithm>
#include <string>
#include <vector>

namespace terntest {

using namespace ::tern;

// Sorted move strings of the legal moves of the side to move.
inline std::vector<std::string> legalTexts(Board& board) {
    Lawyer lawyer(board);
    std::vector<Move> moves;
    lawyer.generateMoves(moves, true);
    std::vector<std::string> texts;
    for (const Move& m : moves)
        texts.push_back(m.getText());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every switch the engine reads, at its default; the book off so no file is needed.
inline void resetEngineOptions(int depth = 2) {
    static const char* const defaults[][2] = {{"quiescence", "off"},   {"useOpeningBook", "off"},
                                              {"search", "alphabeta"}, {"nullmove", "on"},
                                              {"verifynull", "on"},    {"hash", "on"},
                                              {"hashadjust", "off"},   {"iterative", "off"},
                                              {"post", "off"},         {"qnull", "off"},
                                              {"qhash", "on"}};
    for (const auto& kv : defaults)
        Options::_defaultOptions.setValue(kv[0], kv[1]);
    Options::_defaultOptions.setValue("searchPly", std::to_string(depth));
}

} // namespace terntest
