#pragma once
// The traditional Chinese move notation: piece, file, 進 (forward), 退 (back) or 平
// (sideways), then the ranks moved or the target file, red's numbers in Chinese numerals
// and black's in full-width digits ("炮二平五", "馬８進７"). Like pieces sharing a file
// are named 前, 中, 後 or 一 to 五 from the front ("前炮平四", "後七進一");
// docs/notation.md has the whole form.
#include "Classes/Game/Logic/MoveParts.h"

#include <string>
#include <string_view>

namespace ChineseNotation {

// UTF-8 text in traditional characters.
std::string spell(const MoveParts::Parts& parts);
// The text as a key that two spellings of one move share: the pieces, numbers, verbs
// and places of either side, traditional or simplified (帥帅將将, 車俥车, 馬傌马, 炮砲包,
// 進进, 後后...), Chinese numerals, full-width or ASCII digits, blanks dropped. Empty
// when the text holds anything else.
std::string normalize(std::string_view text);

} // namespace ChineseNotation
