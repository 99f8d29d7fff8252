/*
 * Every copy starts afresh from the original, but all draws come from one generator, so each copy
 * depends on the draws made for those before it.
 */
#include "tests/support/Mutations.h"

#include <random>

namespace testsupport {

std::vector<std::string> mutations(const std::string& original, unsigned seed, int count) {
    std::mt19937 random(seed);
    const std::string alphabet = "{}[]\",:-0123456789.e truefalsnul\\\x80\xff";
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string m = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        // A cut or removal at 0 can empty the text; stopping then keeps the modulo below from
        // dividing by zero.
        for (int e = 0; e < edits && !m.empty(); ++e) {
            const size_t at = random() % m.size();
            switch (random() % 4) {
            case 0:
                m[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                // Near the end the run is simply shorter.
                m.erase(at, 1 + random() % 8);
                break;
            case 2:
                m.insert(at, m.substr(at, 1 + random() % 16));
                break;
            default:
                m.resize(at);
                break;
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace testsupport
