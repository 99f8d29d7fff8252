#pragma once
// The Vietnamese move notation in its common form: piece letter (Tg tướng, S sĩ, T tượng,
// M mã, X xe, P pháo, B binh), the file it stands on, '.' tiến (forward), '/' thoái
// (back) or '-' bình (sideways), then the ranks moved or the target file ("P2-5",
// "M8.7"). Like pieces sharing a file are named t (trước), g (giữa), s (sau) after the
// letter ("Xt.1", "Bs-4"); docs/notation.md has the whole form.
#include "Classes/Game/Logic/MoveParts.h"

#include <string>
#include <string_view>

namespace VietNotation {

std::string spell(const MoveParts::Parts& parts);
// A typed text in the form spell() writes: full-width forms folded, blanks dropped,
// lower case, a leading K read as Tg and C (chốt) as B.
std::string normalize(std::string_view text);

} // namespace VietNotation
