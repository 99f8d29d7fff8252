#pragma once
// The UCI loop over an engine's UciDriver: commands from `in`, answers on standard
// output (uciLine). A search runs on a thread of its own while the loop goes on reading:
// "stop" ends it at once, "isready" is answered at once, and every other command waits
// until the search has answered. Bad input gets an "info string error: ..." line and is
// ignored. Returns when `in` ends or after "quit" (the exit status, 0).
#include "tools/quorlin-tool/UciDriver.h"

#include <iosfwd>

namespace tool {

int runUciLoop(UciDriver& driver, std::istream& in);

} // namespace tool
