/*
 * Scans the text once, rewriting the three-byte sequences it recognises and copying every other
 * byte singly, so other multi-byte characters and malformed input pass through unchanged.
 */
#include "Classes/Game/Logic/FullWidth.h"

namespace FullWidth {

std::string fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // A sequence cut off by the end of the text fails this test, so its bytes are copied as
        // they are.
        if (i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // U+FF01..U+FF3F is EF BC 81..BF, U+FF40..U+FF5E is EF BD 80..9E.
            if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) {
                // EF BC A1, the full-width A, gives A1 - 81 + 21 = 41 in hex, the ASCII A; the
                // loop's own increment takes the third byte.
                out += static_cast<char>(b2 - 0x81 + 0x21);
                i += 2;
                continue;
            }
            if (b0 == 0xEF && b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) {
                out += static_cast<char>(b2 - 0x80 + 0x60);
                i += 2;
                continue;
            }
            if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) {
                out += ' ';
                i += 2;
                continue;
            }
        }
        out += static_cast<char>(b0);
    }
    return out;
}

} // namespace FullWidth
