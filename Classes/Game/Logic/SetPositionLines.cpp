/*
 * Parses the whole text on each call, picks one entry and tests it against the position; a failure
 * at any step is logged and gives a default Line.
 */
#include "Classes/Game/Logic/SetPositionLines.h"

#include "BaseCode/Utils/Log.h"

#include <vector>

SolutionList::Line SetPositionLines::lineOf(const std::string& fileText, int position,
                                            const std::string& fen) {
    std::vector<SolutionList::Line> lines;
    std::string error;
    if (!SolutionList::parse(fileText, lines, error)) {
        QLOG("set-position lines: %s: %s", kFile, error.c_str());
        return {};
    }
    // Positions count from 1: a 0 would pass the size test and then index before the first line.
    if (position < 1 || static_cast<size_t>(position) > lines.size()) {
        QLOG("set-position lines: no line for position %d", position);
        return {};
    }
    const SolutionList::Line& line = lines[static_cast<size_t>(position - 1)];
    // parse checks only the form of the entries; whether the moves are legal depends on the
    // position.
    const std::string problem = SolutionList::problem(fen, line);
    if (!problem.empty()) {
        QLOG("set-position lines: the line of position %d is refused: %s", position, problem.c_str());
        return {};
    }
    return line;
}
