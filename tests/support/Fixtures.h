#pragma once
// The files under tests/fixtures/.
#include <string>

namespace testsupport {

// The whole content of tests/fixtures/<relativePath> (read as bytes); empty when the file
// cannot be read.
std::string fixture(const std::string& relativePath);

} // namespace testsupport
