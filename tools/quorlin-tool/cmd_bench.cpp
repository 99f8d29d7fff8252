// `quorlin-tool bench --engine NAME [--depth D]`: searches a fixed list of positions to a
// fixed depth without the book and prints the nodes and time of each, then the totals.
// The node count is a regression signature: it changes only when the search changes.
#include "tools/quorlin-tool/ToolCommand.h"
#include "tools/quorlin-tool/UciDriver.h"

#include <chrono>
#include <cstdio>
#include <memory>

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
    "2eakaer1/9/h5hc1/8p/p1p2rp2/1c2CH1R1/P1P1P3P/1CH6/4A4/R1EAK1E2 w",
    "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b",
    "2eaka3/9/2h3Rce/p3p2Cp/7h1/2PH5/P3c1P1P/4C4/4A4/2E1KAr2 w",
    "1reak1e2/4a4/hC4c2/pRp1p3p/5R1h1/3H2p1P/P3P4/E7r/9/3AKA3 w",
    "2e1ka3/9/4ea3/1R2p1h1p/p1p3p2/9/2P1P1PrP/1CH3H2/4A4/2EAK1E2 b",
    "2C1k1e2/4a4/5ahP1/p7p/4p4/2p6/P5c1P/H8/9/2EAKAE2 b",
    "4kae2/4a4/4e4/p1h3h1p/9/2P1Pr3/P3R3P/9/4A4/2EAK4 w",
    "2eakae2/3c5/2h6/2p3h1p/p2r2p2/1CPHC4/P3P1c1P/4E1H1E/4A4/3RKA3 w",
    "3k5/4a4/4e4/9/9/9/9/4E4/4A4/3AK1R2 w",
    "4k4/4a4/3a5/9/9/2P6/9/3H5/9/3K5 w",
    "2eak4/4a4/4e4/p8/2p6/6P2/P7P/4C4/4A4/4KA3 b",
    "4k4/9/9/9/9/9/9/9/r8/3K1R3 w",
};

// The values here stand when a flag is not given, and the help shows them as the defaults.
struct BenchOptions {
    std::string engine = "crane";
    int depth = 6;
};

// Runs the whole list through one driver, so what a driver keeps between calls is reused: Tern,
// for one, holds on to a single bench engine. An unknown engine name ends in a usage error before
// anything is searched.
int runBench(const BenchOptions& o) {
    const std::string& engine = o.engine;
    const int depth = o.depth;
    auto driver = tool::makeUciDriver(engine);
    if (!driver) return tool::usageError("bench: unknown engine '" + engine + "'");

    uint64_t totalNodes = 0;
    double totalSeconds = 0;
    int index = 0;
    for (const char* fen : kBenchPositions) {
        // The clock covers the whole call, so with Tern the first position's time also includes
        // making the bench engine. A steady clock is not disturbed when the system time is
        // changed.
        const auto start = std::chrono::steady_clock::now();
        const uint64_t nodes = driver->benchSearch(fen, depth);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalNodes += nodes;
        totalSeconds += seconds;
        std::printf("position %2d  nodes %12llu  time %9.1f ms  %s\n", ++index,
                    static_cast<unsigned long long>(nodes), seconds * 1000.0, fen);
    }
    std::printf("nodes %llu\n", static_cast<unsigned long long>(totalNodes));
    // The rate is total nodes over total time, not the mean of the rates: 100 nodes in 1 s and 900
    // in 3 s give 1000 / 4 = 250, where the mean would be 200. A total time of zero prints 0
    // instead of dividing by it.
    std::printf("nps %llu\n", static_cast<unsigned long long>(
                                  totalSeconds > 0 ? static_cast<double>(totalNodes) / totalSeconds : 0));
    return 0;
}

tool::Run setupBench(CLI::App& command) {
    // The options are bound to the fields of this object and filled in when the command line is
    // parsed, after this function has returned. The returned function shares ownership, which
    // keeps the object alive until the run.
    auto o = std::make_shared<BenchOptions>();
    command.add_option("--engine", o->engine, "crane, kite or tern")->capture_default_str();
    // A depth outside 1 to 30 is refused during parsing, so runBench does not check it again.
    command.add_option("--depth", o->depth, "plies of each search")
        ->check(CLI::Range(1, 30))
        ->capture_default_str();
    return [o] { return runBench(*o); };
}

} // namespace

QUORLIN_TOOL_COMMAND("bench", "fixed-depth search of the bench positions", setupBench)
