#pragma once
// Damaged copies of a file's text for robustness tests: each copy has one to four edits
// (a byte replaced by a JSON-ish or invalid UTF-8 byte, bytes removed, a run repeated, or
// the text cut short), drawn from `seed`, so a failure can be replayed.
#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> mutations(const std::string& original, unsigned seed, int count);

} // namespace testsupport
