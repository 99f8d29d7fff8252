#pragma once
// Records published in East Asian text often use the full-width forms of the ASCII
// letters, digits and signs (U+FF01 to U+FF5E) and the ideographic space (U+3000).
#include <string>
#include <string_view>

namespace FullWidth {

// The UTF-8 text with those forms replaced by their ASCII letters and a plain space;
// every other byte is kept as it is.
std::string fold(std::string_view text);

} // namespace FullWidth
