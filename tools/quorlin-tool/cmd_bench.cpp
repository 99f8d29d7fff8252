// `quorlin-tool bench --engine NAME [--depth D]`: searches a fixed list of positions to a
// fixed depth without the book and prints the nodes and time of each, then the totals.
// The node count is a regression signature: it changes only when the search changes.
#include "ToolCommand.h"
#include "UciDriver.h"

#include <chrono>
#include <cstdio>

namespace {

// Openings, middlegames and endgames, the same for every engine.
const char* const kBenchPositions[] = {
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b",
    "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w",
    "r1eakaer1/9/1ch3hc1/2p1p1p1p/p8/9/P1P1P1P1P/1CH1C1H2/9/R1EAKAER1 w",
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR b",
    "rheakaehr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2E2C1/9/RHEAKA1HR w",
    "r1eakaehr/9/1ch4c1/p1p1p1p1p/9/6P2/P1P1P3P/1CH4C1/9/R1EAKAEHR b",
    "1reakaer1/9/2h1c1hc1/p1p1p1p1p/9/9/P1P1P1P1P/2H1C1HC1/9/1REAKAER1 w",
    "1reakaer1/9/2h1c1hc1/p1p1p3p/6p2/2P6/P3P1P1P/1CH1C1H2/9/1REAKAER1 w",
};

int runBench(const std::vector<std::string>& args) {
    std::string engine = "crane";
    int depth = 6;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--engine" && i + 1 < args.size()) {
            engine = args[++i];
        } else if (args[i] == "--depth" && i + 1 < args.size()) {
            try {
                depth = std::stoi(args[++i]);
            } catch (...) {
                depth = 0;
            }
            if (depth < 1 || depth > 30) return tool::usageError("bench: --depth needs a number from 1 to 30");
        } else {
            return tool::usageError("bench: unknown argument '" + args[i] + "'");
        }
    }
    auto driver = tool::makeUciDriver(engine);
    if (!driver) return tool::usageError("bench: unknown engine '" + engine + "'");

    uint64_t totalNodes = 0;
    double totalSeconds = 0;
    int index = 0;
    for (const char* fen : kBenchPositions) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t nodes = driver->benchSearch(fen, depth);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalNodes += nodes;
        totalSeconds += seconds;
        std::printf("position %2d  nodes %12llu  time %9.1f ms  %s\n", ++index, static_cast<unsigned long long>(nodes),
                    seconds * 1000.0, fen);
    }
    std::printf("nodes %llu\n", static_cast<unsigned long long>(totalNodes));
    std::printf("nps %llu\n",
                static_cast<unsigned long long>(totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0));
    return 0;
}

} // namespace

QUORLIN_TOOL_COMMAND("bench", "bench [--engine NAME] [--depth D]  fixed-depth search of the bench positions", runBench)
