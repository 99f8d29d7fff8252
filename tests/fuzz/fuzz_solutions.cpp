// The winning-lines reader (SolutionList::parse): a text it takes holds entries of the
// lengths it allows, and what format writes from them reads back to the same entries and
// the same text; checking a line against a position never fails on what was read.
#include "Classes/Game/Logic/SolutionList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<SolutionList::Line> lines;
    std::string error;
    if (!SolutionList::parse(fuzz::text(data, size), lines, error)) {
        fuzz::require(lines.empty() && !error.empty());
        return 0;
    }
    fuzz::require(!lines.empty() && lines.size() <= static_cast<size_t>(SolutionList::kMaxEntries));
    for (const auto& line : lines)
        fuzz::require(line.length >= 1 && line.length <= SolutionList::kMaxLength &&
                      line.moves.size() == static_cast<size_t>(2 * line.length - 1));
    const std::string text = SolutionList::format(lines, {"again"});
    std::vector<SolutionList::Line> again;
    fuzz::require(SolutionList::parse(text, again, error) && again.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        fuzz::require(again[i].length == lines[i].length && again[i].moves == lines[i].moves);
    fuzz::require(SolutionList::format(again, {"again"}) == text);
    SolutionList::problem("3k5/9/9/9/9/9/9/9/9/R3K4 r", lines.front());
    return 0;
}
