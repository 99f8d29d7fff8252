#pragma once
// The Tern search: alpha-beta, NegaScout or MTD(f) behind one recursive search, null-move
// pruning with optional verification, an optional capture-only quiescence stage, killer
// moves, a two-table transposition table, an optional opening book and per-side clocks.
// Its switches are options of Options::_defaultOptions; it reads the ones already set when
// it is created and follows later changes until it is destroyed.
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Evaluator.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/OpeningBook.h"
#include "Classes/Game/Logic/AI/AI_Tern/OptionsObserver.h"
#include "Classes/Game/Logic/AI/AI_Tern/PVEntry.h"
#include "Classes/Game/Logic/AI/AI_Tern/TIMER.h"
#include "Classes/Game/Logic/AI/AI_Tern/TranspositionTable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tern {

class ternEngine : public OptionsObserver {
public:
    enum State { Thinking = 0, Done = 1, MoveTaken = 2 };
    static constexpr int INFINITE_SCORE = 3000; // window bound, and the score of a king capture
    static constexpr int MATE_SCORE = 2000;     // a side with no move scores ply - 2000
    static constexpr int MAX_PLY = 64;          // no line is followed deeper than this
    static constexpr int MAX_SEARCH_DEPTH = 32;
    // Scores of a forced mate: MATE_SCORE less the plies from the root to the mate.
    static bool isMateScore(int value) {
        return value >= MATE_SCORE - MAX_PLY - 1 || value <= MAX_PLY + 1 - MATE_SCORE;
    }

    // The book an engine loads when it is created (default "res/book_tern.dat").
    static void setBookPath(const std::string& path);
    static std::string bookPath();

    ternEngine(Board& board, Lawyer& lawyer);
    ~ternEngine() override;
    ternEngine(const ternEngine&) = delete;
    ternEngine& operator=(const ternEngine&) = delete;

    void firstMove(int side) { board.setSideToMove(side); }
    int sideToMove() const { return board.getSideToMove(); }

    // Searches the current position (or takes a book move) and leaves the result; returns
    // the score. The result holds a move whenever the side to move has a legal one.
    // Refused (0) while an earlier result is still waiting to be taken.
    int think();
    // The first move of the result (the null move when there is none); the state becomes
    // move-taken.
    Move getMove();
    // Makes a running think() end within about a millisecond of search, keeping the best
    // move found so far; any thread may call it. think() forgets a request made before a
    // new move's search began.
    void requestStop() { stopRequested.store(true, std::memory_order_relaxed); }
    // A time limit in milliseconds for each move's search (0: none but the clocks).
    void setTimeLimitMs(int milliseconds) { timeLimitMs = milliseconds > 0 ? milliseconds : 0; }
    bool doneThinking() const { return state == Done; }
    bool thinking() const { return state == Thinking; }
    void endSearch() { state = Done; }
    int getState() const { return state; }

    void optionChanged(const std::string& key) override;

    // Each move's text and a blank, then the mark of the last entry's tag: "{HT}" table hit,
    // "{NM}" null-move cut, "(MATE}" no move, "{MC}" king capture.
    static std::string variationText(const std::vector<PVEntry>& pv);

    int search(std::vector<PVEntry>& pv, int alpha, int beta, int ply, int depth, bool legalOnly,
               bool allowNull, bool verify);
    int mtd(std::vector<PVEntry>& pv, int guess, int depth);

    const std::vector<PVEntry>& getResult() const { return result; }
    uint64_t nodeCount() const { return nodes; }
    int getSearchDepth() const { return searchDepth; }
    bool hasBook() const { return book != nullptr; }

private:
    int alphaBeta(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta, int ply,
                  int depth, bool verify);
    int negaScout(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta, int ply,
                  int depth, bool verify);
    int searchList(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta, int ply,
                   int depth, bool verify);
    int quiescence(int alpha, int beta, int ply, int depth, bool allowNull);
    bool tableSearch(int ply, int depth, int& alpha, int& beta, Move& move, int& value, bool& allowNull);
    void tableSet(int ply, int depth, int alpha, int beta, const Move& move, int value);
    void setUpKillers(int ply);
    void newKiller(const Move& move, int ply);
    void sortMoves(std::vector<Move>& moves) const;
    int evaluate() const { return evaluator.evaluatePosition(board, lawyer); }
    bool outOfTime();

    Board& board;
    Lawyer& lawyer;
    const Evaluator& evaluator;
    std::unique_ptr<OpeningBook> book;
    std::unique_ptr<TranspositionTable> table;
    int searchDepth = 2;
    int nullReduction = 3;
    bool aborted = false;
    std::vector<PVEntry> result;
    std::vector<Move> killers1;
    std::vector<Move> killers2;
    std::vector<Move> preferred;
    TIMER timers[2];
    TIMER* activeTimer = &timers[1];
    uint64_t nodes = 0;
    int64_t startMs = 0;
    std::atomic<bool> stopRequested{false};
    int timeLimitMs = 0;
    // Counts the clock checks, so that the clocks are read every kPollCalls of them.
    uint32_t polls = 0;
    bool useBook = true;
    bool post = false;
    bool quiescenceOn = false;
    bool quiescenceNull = false;
    bool quiescenceHash = true;
    bool negaScoutKind = false;
    bool mtdOn = false;
    bool iterative = false;
    bool nullMoveOn = true;
    bool verification = true;
    bool hashAdjust = false;
    bool hashOn = true;
    int state = MoveTaken;
};

} // namespace tern
