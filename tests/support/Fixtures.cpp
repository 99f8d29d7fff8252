/*
 * Reads a fixture in binary mode through a string stream, so line endings and zero bytes survive.
 */
#include "tests/support/Fixtures.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string fixture(const std::string& relativePath) {
    std::ifstream in(std::string(QUORLIN_SOURCE_DIR "/tests/fixtures/") + relativePath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace testsupport
