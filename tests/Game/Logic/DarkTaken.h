#pragma once
// The taken-pieces field of a dark-chess test position: every piece but the generals
// taken, less the letters standing on the board (`left`, any other characters ignored),
// so a case lists only the pieces it needs.
#include <string>

inline std::string allTakenBut(const std::string& left) {
    std::string taken = "AAEEHHRRCCPPPPPaaeehhrrccppppp";
    for (const char c : left)
        if (const size_t at = taken.find(c); at != std::string::npos) taken.erase(at, 1);
    return taken;
}
