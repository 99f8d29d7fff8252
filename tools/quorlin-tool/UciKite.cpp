// The Kite engine for `quorlin-tool uci` and `quorlin-tool bench`.
#include "tools/quorlin-tool/UciDriver.h"

#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/UciText.h"

#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

using tool::normalizeFen;
using tool::parseInt;

// A clock so large that only the depth limit ends the search.
constexpr int kUnlimitedMs = 1 << 30;

// Cells are numbered row by row, nine to a row. Cell 4 is column 4 of row 0, in the palace of side
// 0; cell 85 is column 4 of row 9, in that of side 1.
bool inPalace(int cellId, int side) {
    const int column = cellId % 9;
    const int row = cellId / 9;
    return column >= 3 && column <= 5 && (side == 0 ? row <= 2 : row >= 7);
}

// Adapts the engine, whose depth, clock and position live in the kite namespace and not in this
// object, so two drivers at once would disturb each other. Positions are checked on a separate
// GameRule board before the engine sees them. The last accepted FEN and moves are kept so that a
// refused position can be replaced by the one before.
class KiteDriver : public tool::UciDriver {
public:
    KiteDriver() : m_engine(AI_Kite::CreateAIEngineLib()) {
        // The engine is given the address of a member, so the flag must be registered before any
        // search and withdrawn before this object goes.
        AI_Kite::setGameOverFlag(&m_stopped);
        m_engine->setDifficultyLevel(m_level);
        std::string error;
        setUp("", {}, error);
    }
    // Members are destroyed in reverse order, m_stopped before m_engine, so without this the
    // engine would be left with a pointer to a dead flag.
    ~KiteDriver() override { AI_Kite::setGameOverFlag(nullptr); }

    std::string engineName() const override { return "Kite"; }

    void newGame() override {
        m_fen.clear();
        m_moves.clear();
        std::string error;
        setUp("", {}, error);
    }

    bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                     std::string& error) override {
        std::string normalized;
        if (!fen.empty() && !normalizeFen(fen, normalized, error)) return false;
        if (!setUp(normalized, moves, error)) {
            // The restoring call gets its own error text, so that the caller still receives the
            // reason for the refusal.
            std::string ignored;
            setUp(m_fen, m_moves, ignored);
            return false;
        }
        m_fen = normalized;
        m_moves = moves;
        return true;
    }

    std::string go(const tool::GoLimits& limits) override {
        // A limited search overwrites these three engine variables; they are saved here and put
        // back below.
        const int savedDepth = kite::MaxDepth;
        const int savedTimeLeft = kite::TimeLeft;
        const int savedMovesLeft = kite::MovesLeft;
        if (limits.depth > 0) {
            kite::SetMaxDepth(limits.depth);
            // With one move left the hard limit is an eighth of this, about 37 hours, so the depth
            // ends the search.
            kite::TimeLeft = kUnlimitedMs;
            kite::MovesLeft = 1;
        } else if (limits.movetimeMs > 0) {
            // With one move left the root's limits are TimeLeft / 16 and TimeLeft / 8:
            // no new iteration after half the time, none beyond the whole of it.
            kite::SetMaxDepth(60);
            // A limit of 1000 ms gives TimeLeft 8000, hence 500 ms for starting a new iteration
            // and 1000 ms in all. Above INT_MAX / 8 the product would overflow an int, so it is
            // capped.
            kite::TimeLeft = limits.movetimeMs > INT_MAX / 8 ? INT_MAX : 8 * limits.movetimeMs;
            kite::MovesLeft = 1;
        }
        // The flag must be down before the search, because its state afterwards is what tells a
        // resignation from a move.
        m_stopped = false;
        std::string move = m_engine->generateMove();
        // A raised flag means that the engine gave up without making a move. There is then nothing
        // to take back, and the caller gets an empty text. stop() does not write this flag itself.
        const bool resigned = m_stopped.load();
        m_stopped = false;
        tool::uciLine("info nodes " + std::to_string(kite::nodeCnt) + " time " +
                      std::to_string(kite::ElapsedMs()));
        // The search made its move on the engine's position; the position stays the one set.
        if (!resigned) kite::UnMakeMove();
        // Without a limit nothing was overwritten above, so whatever the search left in these
        // variables stays.
        if (limits.depth > 0 || limits.movetimeMs > 0) {
            kite::MaxDepth = savedDepth;
            kite::TimeLeft = savedTimeLeft;
            kite::MovesLeft = savedMovesLeft;
        }
        return resigned ? std::string() : move;
    }

    // This goes through the engine's own stop request and not m_stopped, which go() would read as
    // a resignation.
    void stop() override { kite::RequestStop(); }

    bool setOption(const std::string& name, const std::string& value, std::string& error) override {
        if (name == "Level") {
            int level;
            if (!parseInt(value, level)) {
                error = "Level needs a number";
                return false;
            }
            m_level = level;
            m_engine->setDifficultyLevel(level);
            return true;
        }
        if (name == "Book") {
            // Kite has no opening book; the option is accepted for a common set-up.
            if (value != "true" && value != "false") {
                error = "Book needs true or false";
                return false;
            }
            return true;
        }
        if (name == "Seed") {
            int seed;
            if (!parseInt(value, seed)) {
                error = "Seed needs a number";
                return false;
            }
            m_seed = seed;
            // From now on setUp seeds again at its end, so each position starts from the same
            // random sequence.
            m_seeded = true;
            srand48(seed);
            return true;
        }
        error = "unknown option " + Utils::shortened(name);
        return false;
    }

    uint64_t benchSearch(const std::string& fen, int depth) override {
        std::string normalized;
        std::string error;
        // Fixed keys and no root noise, so that the node count depends on the search only.
        srand48(1);
        // The order matters: the seed is fixed first, then the engine is shut down, and only then
        // does setUp prepare it again.
        kite::DeInitEngine();
        if (!normalizeFen(fen, normalized, error) || !setUp(normalized, {}, error)) return 0;
        // These are saved only after the early return above, so a refused FEN leaves nothing to
        // restore.
        const int savedRandomize = kite::Randomize;
        const int savedPost = kite::Post;
        const int savedDepth = kite::MaxDepth;
        kite::Randomize = 0;
        kite::Post = 0;
        kite::SetMaxDepth(depth);
        kite::TimeLeft = kUnlimitedMs;
        kite::MovesLeft = 1;
        m_stopped = false;
        // The search is called directly, not through m_engine, as only its node count is wanted
        // and the move is dropped.
        kite::GenerateNextMove();
        const uint64_t nodes = static_cast<uint64_t>(kite::nodeCnt);
        kite::Randomize = savedRandomize;
        kite::Post = savedPost;
        kite::MaxDepth = savedDepth;
        m_stopped = false;
        return nodes;
    }

private:
    // Sets up the FEN (empty: the start position) and plays the moves on it, each checked
    // for legality on a GameRule board.
    bool setUp(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
        // The whole move list is tried on this board first. An illegal move therefore returns
        // before the engine has been touched.
        GameRule rule;
        int side = 0;
        if (fen.empty()) {
            rule.resetGameBoard();
        } else {
            // The result is the side to move, 0 or 1, and negative when the text cannot be read.
            // The start position keeps side 0.
            side = rule.readFEN(fen);
            if (side < 0) {
                error = "bad FEN";
                return false;
            }
        }
        if (!checkPosition(rule, side, error)) return false;
        std::vector<std::shared_ptr<GameMove>> legal;
        for (const std::string& text : moves) {
            int from = -1, to = -1;
            std::shared_ptr<GameMove> found;
            if (Notation::parseMoveText(text, from, to)) {
                // A move counts as legal if the generator offers one with the same two cells for
                // the side to move. Text that does not parse leaves `found` null and is refused in
                // the same way.
                for (const auto& m : rule.GenMove(side))
                    if (m->from()->getCellId() == from && m->to()->getCellId() == to) found = m;
            }
            if (!found) {
                error = "illegal move " + Utils::shortened(text);
                return false;
            }
            // Board and side advance together, so the next text is matched against the replies of
            // the other side.
            rule.move(found);
            side = 1 - side;
        }
        if (fen.empty()) {
            m_engine->firstMove(0);
            m_engine->initGame("", {}, 0);
        } else {
            // A second board is needed because `rule` now stands after the last move, while the
            // engine must begin at the FEN and play the moves itself.
            GameRule start;
            const int firstSide = start.readFEN(fen);
            if (!kite::SetupPosition(kite::PiecesOf(start), firstSide)) {
                error = "Kite cannot hold this position";
                return false;
            }
        }
        for (const std::string& text : moves)
            kite::OnOpponentMove(text);
        // Seeding comes last, so random numbers drawn during set-up do not shift the sequence that
        // the search sees.
        if (m_seeded) srand48(m_seed);
        return true;
    }

    // One king each in its palace, and the side that has just moved not left in check.
    static bool checkPosition(GameRule& rule, int side, std::string& error) {
        for (int s = 0; s < 2; ++s) {
            // The count is tested first, so the king's cell is asked for only when there is
            // exactly one king.
            if (rule.getPieceCount(s, 0) != 1 || !inPalace(rule.getPosKing(s), s)) {
                error = "illegal position: each side needs one king in its palace";
                return false;
            }
        }
        // The call serves here as the test for check against the side that has just moved, hence 1
        // - side.
        if (rule.isCheckMate(1 - side)) {
            error = "illegal position: the side not to move is in check";
            return false;
        }
        return true;
    }

    std::shared_ptr<AIEngineLib> m_engine;
    // Atomic because the engine holds its address while go() runs beside the uci loop.
    std::atomic<bool> m_stopped{false};
    // The last accepted FEN, normalized, or empty for the start position; it changes together with
    // m_moves.
    std::string m_fen;
    std::vector<std::string> m_moves;
    int m_level = 10;
    bool m_seeded = false;
    int m_seed = 0;
};

} // namespace

QUORLIN_UCI_DRIVER("kite", [] { return std::make_unique<KiteDriver>(); })
