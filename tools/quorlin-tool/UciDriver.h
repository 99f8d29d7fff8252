#pragma once
// What `quorlin-tool uci --engine NAME` and `quorlin-tool bench --engine NAME` need of
// an engine. Each engine provides one driver in its own source file and registers it:
//
//   QUORLIN_UCI_DRIVER("crane", [] { return std::make_unique<CraneDriver>(); })
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tool {

struct GoLimits {
    int depth = 0;      // 0: not given
    int movetimeMs = 0; // 0: not given
};

class UciDriver {
public:
    virtual ~UciDriver() = default;
    // The text after "id name".
    virtual std::string engineName() const = 0;
    virtual void newGame() = 0;
    // Sets the position: a FEN (either letter set h/e or n/b, side r, w or b; empty for
    // the start position) and moves as move strings (ranks 0 to 9). On failure returns
    // false with a reason in `error` and keeps the previous position.
    virtual bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                             std::string& error) = 0;
    // Searches the current position; returns the move string, or an empty text when there
    // is no move (the loop then answers "bestmove (none)").
    // A `movetime` limit holds whatever depth the Level allows. Runs beside the uci loop,
    // which may call stop() meanwhile.
    virtual std::string go(const GoLimits& limits) = 0;
    // Makes a running go() return soon with its best move so far; any thread may call it.
    // A request made before go() has begun its search may be forgotten (the loop repeats
    // it until go() returns).
    virtual void stop() = 0;
    // "Level", "Book", "Seed" and any engine-specific options. Returns false for an
    // unknown option or a bad value (with a reason in `error`).
    virtual bool setOption(const std::string& name, const std::string& value, std::string& error) = 0;
    // For bench: searches `fen` to `depth` without the book and returns the nodes visited.
    virtual uint64_t benchSearch(const std::string& fen, int depth) = 0;
};

using UciDriverFactory = std::function<std::unique_ptr<UciDriver>()>;

bool registerUciDriver(const char* engine, UciDriverFactory factory);
// Null when no driver of that name is registered.
std::unique_ptr<UciDriver> makeUciDriver(const std::string& engine);
std::vector<std::string> uciDriverNames();

} // namespace tool

#define QUORLIN_UCI_DRIVER_CAT2(a, b) a##b
#define QUORLIN_UCI_DRIVER_CAT(a, b) QUORLIN_UCI_DRIVER_CAT2(a, b)
#define QUORLIN_UCI_DRIVER(engine, factory)                                                                  \
    static const bool QUORLIN_UCI_DRIVER_CAT(uciDriverRegistered_, __LINE__) =                               \
        ::tool::registerUciDriver(engine, factory);
