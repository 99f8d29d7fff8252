// The engine and the rules log every search iteration and every game move; the tests
// keep the log quiet.
#include "BaseCode/Utils/Log.h"

namespace {
const bool g_quiet = [] {
    Log::setMuted(true);
    return true;
}();
} // namespace
