// The Tern engine for `quorlin-tool uci --engine tern` and `quorlin-tool bench --engine tern`.
#include "tools/quorlin-tool/UciDriver.h"

#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/UciText.h"

#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "Classes/Game/Logic/Notation.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>

using namespace tern;

namespace {

using tool::normalizeFen;
using tool::parseInt;

// Sets an option of the shared store for the length of a scope.
class ScopedOption {
public:
    // The old value is read in the initializer list, before the body overwrites it. Only the
    // pointer to the key is kept, so the key must outlive this object; string literals do.
    ScopedOption(const char* key, const std::string& value)
        : key(key), saved(Options::_defaultOptions.getValue(key)) {
        Options::_defaultOptions.setValue(key, value);
    }
    ~ScopedOption() { Options::_defaultOptions.setValue(key, saved); }

private:
    const char* key;
    std::string saved;
};

// Sets up `fen` (normalized; empty: the start position) on `board` and plays `moves`.
bool setUp(Board& board, const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
    if (!board.setPosition(fen.empty() ? Board::START_FEN : fen)) {
        error = "bad FEN";
        return false;
    }
    Lawyer lawyer(board);
    const int side = board.getSideToMove();
    if (board.kingSquare(tern::RED) < 0 || board.kingSquare(tern::BLACK) < 0) {
        error = "illegal position: each side needs a king";
        return false;
    }
    if (lawyer.inCheck(tern::opposite(side))) {
        error = "illegal position: the side not to move is in check";
        return false;
    }
    for (const std::string& text : moves) {
        const Move move(text);
        if (move.isNull() || !lawyer.legalMove(move)) {
            error = "illegal move " + Utils::shortened(text);
            return false;
        }
        board.makeMove(move);
    }
    return true;
}

class TernDriver : public tool::UciDriver {
public:
    TernDriver() {
        // The path has to be set before the first engine is made, since the book is read at that
        // moment.
        ternEngine::setBookPath(std::string(QUORLIN_SOURCE_DIR) + "/Resources/Quorlin/res/book_tern.dat");
        setLevel(10);
    }

    std::string engineName() const override { return "Tern"; }

    void newGame() override {
        fen.clear();
        moves.clear();
        engine.reset(); // a fresh engine: empty tables, the book read again
    }

    bool setPosition(const std::string& text, const std::vector<std::string>& played,
                     std::string& error) override {
        std::string normalized;
        if (!text.empty() && !normalizeFen(text, normalized, error)) return false;
        // The input is proved on a scratch board, so a refusal leaves `fen`, `moves` and the
        // engine's board untouched.
        Board trial;
        if (!setUp(trial, normalized, played, error)) return false;
        fen = normalized;
        moves = played;
        // The board is changed in place because the lawyer and the engine were built on this very
        // object. The same input has just passed on `trial`. With no board yet, ensureEngine()
        // sets it up later from the stored fields.
        if (board != nullptr) setUp(*board, fen, moves, error);
        return true;
    }

    std::string go(const tool::GoLimits& limits) override {
        ensureEngine();
        // Published only once the engine exists and cleared before go() returns, so stop() finds
        // either null or the engine of the running go().
        searching = engine.get();
        std::string best;
        // A depth wins over a movetime. With neither, "searchPly" still holds the depth that
        // setLevel() put there.
        if (limits.depth > 0 || limits.movetimeMs <= 0) {
            if (limits.depth > 0)
                Options::_defaultOptions.setValue("searchPly", std::to_string(limits.depth));
            best = searchOnce();
        } else {
            // Deepens within one search, as far as the time allows: the deepest complete
            // result stands when the limit ends it.
            ScopedOption deepening("iterative", "on");
            ScopedOption ply("searchPly", std::to_string(ternEngine::MAX_SEARCH_DEPTH));
            engine->setTimeLimitMs(limits.movetimeMs);
            best = searchOnce();
            // The time limit belongs to the engine, which later go() calls reuse, so it is reset
            // by hand; the two scoped options restore themselves at the end of the block.
            engine->setTimeLimitMs(0);
        }
        // Undoes a depth given for this go: after "go depth 12" the store holds "12", and this
        // writes the level's own depth back.
        setLevel(level);
        searching = nullptr;
        return best;
    }

    void stop() override {
        // The pointer is loaded once into a local, since go() may set it to null between a test
        // and a second read.
        if (ternEngine* running = searching.load()) running->requestStop();
    }

    bool setOption(const std::string& name, const std::string& value, std::string& error) override {
        if (name == "Level") {
            int parsed = 0;
            if (!parseInt(value, parsed)) {
                error = "Level needs a number";
                return false;
            }
            setLevel(parsed);
            return true;
        }
        if (name == "Book") {
            if (value != "true" && value != "false") {
                error = "Book needs true or false";
                return false;
            }
            Options::_defaultOptions.setValue("useOpeningBook", value == "true" ? "on" : "off");
            engine.reset(); // the book is read when an engine is made
            return true;
        }
        if (name == "Seed") {
            int seed = 0;
            if (!parseInt(value, seed)) {
                error = "Seed needs a number";
                return false;
            }
            ensureEngine(); // making an engine seeds the random numbers itself
            srand48(seed);
            return true;
        }
        // The Tern switches by their own names ("search", "quiescence", "nullmove", ...).
        static const char* keys[] = {"quiescence", "search",    "nullmove", "verifynull", "hash",
                                     "hashadjust", "iterative", "post",     "qnull",      "qhash"};
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const char* key : keys) {
            if (lower == key) {
                // Each is a switch: anything but on or off (a UCI "Hash" size) is refused.
                if (value != "on" && value != "off") {
                    error = std::string(key) + " is a switch of Tern's: on or off";
                    return false;
                }
                Options::_defaultOptions.setValue(key, value);
                return true;
            }
        }
        error = "unknown option " + Utils::shortened(name);
        return false;
    }

    uint64_t benchSearch(const std::string& text, int depth) override {
        std::string normalized, error;
        if (!normalizeFen(text, normalized, error)) return 0;
        // A position that fails on the scratch board returns 0 before the bench engine is made or
        // its board changed.
        Board trial;
        if (!setUp(trial, normalized, {}, error)) return 0;
        // The book has to be off only while the constructor runs, as that is when it is read; the
        // user's setting is back when this block ends.
        if (benchEngine == nullptr) {
            // One engine for every bench position (its tables are cleared for each new move).
            ScopedOption noBook("useOpeningBook", "off");
            benchBoard = std::make_unique<Board>();
            benchLawyer = std::make_unique<Lawyer>(*benchBoard);
            benchEngine = std::make_unique<ternEngine>(*benchBoard, *benchLawyer);
        }
        setUp(*benchBoard, normalized, {}, error);
        // Holds until the function returns, so the level's depth is in the store again for the
        // next go().
        ScopedOption ply("searchPly", std::to_string(depth));
        benchEngine->think();
        benchEngine->getMove();
        return benchEngine->nodeCount();
    }

private:
    // The one place where a level becomes a search depth. It also stores the level, so go() can
    // call it again to restore that depth.
    void setLevel(int value) {
        level = value;
        Options::_defaultOptions.setValue("searchPly", std::to_string(Notation::levelDepth(value)));
    }

    // One search at the current "searchPly"; the legal move found, or an empty text.
    std::string searchOnce() {
        engine->think();
        const Move move = engine->getMove();
        tool::uciLine("info depth " + std::to_string(engine->getSearchDepth()) + " nodes " +
                      std::to_string(engine->nodeCount()) + " pv " +
                      ternEngine::variationText(engine->getResult()));
        // The info line above is written even when there is no move to give. A null or illegal
        // result becomes an empty text, so an unplayable move is not passed on.
        if (move.isNull() || !lawyer->legalMove(move)) return std::string();
        return move.getText();
    }

    void ensureEngine() {
        if (engine != nullptr) return;
        // After newGame() or a Book change the old lawyer and board are still here. They are
        // dropped in the reverse of the order they are built, so that nothing is left referring to
        // a board already destroyed.
        engine.reset();
        lawyer.reset();
        board = std::make_unique<Board>();
        std::string error;
        // The stored position was accepted by setPosition(), or is the empty start position, so
        // the error text is not looked at.
        setUp(*board, fen, moves, error);
        lawyer = std::make_unique<Lawyer>(*board);
        engine = std::make_unique<ternEngine>(*board, *lawyer);
    }

    std::string fen;
    std::vector<std::string> moves;
    int level = 10;
    // The order of these three matters: members are destroyed last to first, so the engine goes
    // before the lawyer and board it was built on.
    std::unique_ptr<Board> board;
    std::unique_ptr<Lawyer> lawyer;
    std::unique_ptr<ternEngine> engine;
    // The engine while go() searches with it: stop() may come from another thread, and
    // go() may make the engine first.
    std::atomic<ternEngine*> searching{nullptr};
    // Declared in the same order for the same reason, and separate from the game's set so that a
    // bench leaves the game position alone.
    std::unique_ptr<Board> benchBoard;
    std::unique_ptr<Lawyer> benchLawyer;
    std::unique_ptr<ternEngine> benchEngine;
};

} // namespace

QUORLIN_UCI_DRIVER("tern", [] { return std::make_unique<TernDriver>(); })
