#pragma once
// Where the game program finds its resources, from its own location: beside it in the
// build folder (build/release/quorlin, build/release/Resources), or where the install
// puts them (<prefix>/bin/quorlin, <prefix>/share/quorlin). Either folder holds
// the product folder "Quorlin".
#include <string>
#include <vector>

namespace resourceroot {

// The folders tried for a program at `programPath`, in order.
std::vector<std::string> candidates(const std::string& programPath);
// The first candidate holding "Quorlin", or "" when none does.
std::string find(const std::string& programPath);

} // namespace resourceroot
