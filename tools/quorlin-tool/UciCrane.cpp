// The Crane engine for `quorlin-tool uci` and `quorlin-tool bench`.
#include "tools/quorlin-tool/UciDriver.h"

#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/UciText.h"

#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"
#include "Classes/Game/Logic/Notation.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

using tool::normalizeFen;
using tool::parseInt;

// Side 1 has its palace in rows 0 to 2 and side 0 from row 7 on, so file 4, row 8 is inside for
// side 0 only.
bool inPalace(int sq, int side) {
    const int file = Crane::fileOf(sq);
    const int row = Crane::rowOf(sq);
    return file >= 3 && file <= 5 && (side == 1 ? row <= 2 : row >= 7);
}

// A position both sides can play from: one king each in its palace, and the side that
// has just moved not left in check.
bool checkPosition(std::string& error) {
    const Crane::PositionStruct& pos = Crane::position();
    int kings[2] = {0, 0};
    for (int sq = 0; sq < 256; ++sq) {
        const int piece = pos.squares[sq];
        if (piece != 0 && Crane::pieceKind(piece) == Crane::KING) {
            const int side = Crane::pieceSide(piece);
            ++kings[side];
            if (!inPalace(sq, side)) {
                error = "a king stands outside its palace";
                return false;
            }
        }
    }
    if (kings[0] != 1 || kings[1] != 1) {
        error = "each side needs exactly one king";
        return false;
    }
    // The test runs on a copy with the side switched, so the engine's own position keeps its side
    // to move.
    Crane::PositionStruct other = pos;
    other.ChangeSide();
    if (other.Checked()) {
        error = "the side not to move is in check";
        return false;
    }
    return true;
}

// Drives the engine through both m_engine and the Crane functions, which act on one shared
// position. The driver remembers the last accepted FEN and moves, because the engine's position is
// altered by failed set-ups and by searches and has to be brought back.
class CraneDriver : public tool::UciDriver {
public:
    CraneDriver() : m_engine(AI_Crane::CreateAIEngineLib()) {
        Crane::SetBookPath(std::string(QUORLIN_SOURCE_DIR) + "/Resources/Quorlin/res/BOOK.DAT");
        m_engine->initEngine(m_level);
        setUp("", {});
    }

    std::string engineName() const override { return "Crane"; }

    void newGame() override {
        // With both cleared, a setPosition that fails later falls back to the start position, not
        // to the previous game.
        m_fen.clear();
        m_moves.clear();
        setUp("", {});
    }

    bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                     std::string& error) override {
        std::string normalized;
        if (!fen.empty() && !normalizeFen(fen, normalized, error)) return false;
        if (!setUp(normalized, moves, &error)) {
            // A failed set-up can leave the engine halfway: if the third move is illegal, two are
            // already played. Replaying the remembered position undoes that. No error pointer is
            // passed, so the reason for the refusal survives.
            setUp(m_fen, m_moves);
            return false;
        }
        m_fen = normalized;
        m_moves = moves;
        return true;
    }

    std::string go(const tool::GoLimits& limits) override {
        const int savedDepth = Crane::max_depth();
        // Depth wins when both limits are given. Its clock of INT_MAX milliseconds, about 24 days,
        // leaves the depth to end the search. For a time limit it is the reverse: depth 63
        // replaces the level's own depth so that the clock decides. With neither limit, the
        // current settings apply.
        if (limits.depth > 0) {
            Crane::init_engine(limits.depth < 63 ? limits.depth : 63);
            Crane::set_search_time_ms(INT_MAX);
        } else if (limits.movetimeMs > 0) {
            Crane::init_engine(63);
            Crane::set_search_time_ms(limits.movetimeMs);
        }
        const std::string move = m_engine->generateMove();
        tool::uciLine("info depth " + std::to_string(Crane::completed_depth()) + " score cp " +
                      std::to_string(Crane::last_score()) + " nodes " +
                      std::to_string(Crane::searched_nodes()));
        // The search made its move on the engine's position; the position stays the one set.
        if (!move.empty()) Crane::on_human_un_move();
        // The limits above belong to this search only, so the depth saved at the start and a
        // search time of 60 are set again.
        Crane::init_engine(savedDepth);
        Crane::set_search_time(60);
        return move;
    }

    // Called from another thread while go() is running, so it only passes the request on and
    // touches no member.
    void stop() override { Crane::stop_search(); }

    bool setOption(const std::string& name, const std::string& value, std::string& error) override {
        if (name == "Level") {
            // In each option the value is checked before anything is stored, so a refused value
            // leaves the old setting in force.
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
            if (value != "true" && value != "false") {
                error = "Book needs true or false";
                return false;
            }
            Crane::set_use_book(value == "true");
            return true;
        }
        if (name == "Seed") {
            int seed;
            if (!parseInt(value, seed)) {
                error = "Seed needs a number";
                return false;
            }
            // The seed is kept as well as used, because setUp seeds again for each position. The
            // same position then starts from the same random sequence, whatever was searched
            // before.
            m_seed = seed;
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
        // Zero nodes is the answer for a FEN that cannot be read or played from; no search setting
        // has been changed by then.
        if (!normalizeFen(fen, normalized, error) || !setUp(normalized, {}, &error)) return 0;
        const int savedDepth = Crane::max_depth();
        Crane::set_use_book(false);
        Crane::init_engine(depth);
        Crane::set_search_time_ms(INT_MAX);
        // This has to follow setUp, which may have seeded with the user's own number; the bench
        // always starts from 1.
        srand48(1);
        Crane::generate_move();
        const uint64_t nodes = Crane::searched_nodes();
        Crane::set_use_book(true);
        Crane::init_engine(savedDepth);
        Crane::set_search_time(60);
        return nodes;
    }

private:
    // Sets up the FEN (empty: the start position) and plays the moves on it.
    bool setUp(const std::string& fen, const std::vector<std::string>& moves, std::string* error = nullptr) {
        // An empty reason means that all has gone well so far. Each later step is skipped once it
        // is filled, so the first failure is the one reported.
        std::string reason;
        if (m_engine->initGame(fen, {}, 0) != 0) {
            reason = "bad FEN";
        } else if (m_seeded) {
            srand48(m_seed);
        }
        if (reason.empty() && !checkPosition(reason)) reason = "illegal position: " + reason;
        for (size_t i = 0; reason.empty() && i < moves.size(); ++i) {
            const std::string& m = moves[i];
            int from = 0, to = 0;
            // The move is first parsed into squares, then offered to the engine as digit text. The
            // engine both judges and plays it, so each move is tested in the position left by the
            // one before.
            if (!Notation::parseMoveText(m, from, to) || !Crane::on_human_move(Notation::digitText(from, to)))
                reason = "illegal move " + m;
        }
        if (reason.empty()) return true;
        // The pointer is null when the start or an earlier position is set up again, where nobody
        // reads the reason.
        if (error) *error = reason;
        return false;
    }

    std::shared_ptr<AIEngineLib> m_engine;
    // The last accepted position in normalized form, with its moves in m_moves; an empty FEN
    // stands for the start position.
    std::string m_fen;
    std::vector<std::string> m_moves;
    int m_level = 10;
    // A separate flag is needed because 0 is a valid seed.
    bool m_seeded = false;
    int m_seed = 0;
};

} // namespace

// Only the lambda is handed over here; the engine is set up when it is called and the driver
// constructed.
QUORLIN_UCI_DRIVER("crane", [] { return std::make_unique<CraneDriver>(); })
