// The UCI command reader (tool::runUciLoop): any input is read to its end; positions go
// through the rules' checks, bad values get an error line. The engine is a stand-in that
// answers at once, so what is fuzzed is the reading, not a search.
#include "BaseCode/Utils/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/quorlin-tool/UciLoop.h"

#include <iostream>
#include <sstream>

namespace {

class StandInDriver : public tool::UciDriver {
public:
    std::string engineName() const override { return "stand-in"; }
    void newGame() override {}
    bool setPosition(const std::string&, const std::vector<std::string>& moves, std::string&) override {
        fuzz::require(moves.size() < 100000);
        return true;
    }
    std::string go(const tool::GoLimits& limits) override {
        fuzz::require(limits.depth >= 0 && limits.movetimeMs >= 0);
        return "h2e2";
    }
    void stop() override {}
    bool setOption(const std::string& name, const std::string&, std::string& error) override {
        error = "unknown option " + name;
        return name == "Level";
    }
    uint64_t benchSearch(const std::string&, int) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    // The answers are not looked at: writing them would only slow the run.
    std::cout.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(fuzz::text(data, size));
    StandInDriver driver;
    fuzz::require(tool::runUciLoop(driver, in) == 0);
    return 0;
}
