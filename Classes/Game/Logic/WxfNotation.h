#pragma once
// The World Xiangqi Federation's move notation: piece letter (K A E H R C P), the file it
// stands on, '+' forward, '-' backward or '.' sideways, then the ranks moved or the
// target file ("C2.5", "H8+7"). Like pieces sharing a file are named by their place
// ("+C.4", "-P+1", "2P+1", "+7.6"); docs/notation.md has the whole form.
#include "Classes/Game/Logic/MoveParts.h"

#include <string>
#include <string_view>

namespace WxfNotation {

std::string spell(const MoveParts::Parts& parts);
// The move named by its file even where its place would be written ("C2.4" for "+C.4"),
// which the reader also takes when it names one move only.
std::string spellByFile(const MoveParts::Parts& parts);
// A typed text in the form spell() writes: full-width forms folded, blanks dropped,
// letters upper case, '=' as '.', N and B as H and E, and the marker after the letter
// ("C+.4") moved before it.
std::string normalize(std::string_view text);

} // namespace WxfNotation
