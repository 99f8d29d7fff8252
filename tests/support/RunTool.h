#pragma once
// Runs a program (normally the built quorlin-tool) with arguments, no shell involved,
// and collects what it wrote and its exit code.
#include <string>
#include <vector>

namespace testsupport {

struct ToolResult {
    int exitCode = -1; // -1 when the program could not be started or did not exit normally
    std::string out;
    std::string err;
};

ToolResult runTool(const std::string& program, const std::vector<std::string>& args);

// The lines of a program's output, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

} // namespace testsupport
