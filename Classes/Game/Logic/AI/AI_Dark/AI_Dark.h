#pragma once
// The adapter between the game controller and the dark-chess engine. The engine knows
// only what both players see: a dark-chess FEN (DarkPosition) and moves with what they
// turned over ("a3a4=P", "b2b9xh"). startGame takes the position the game started from
// and the moves since; a move of the player goes in through onHumanMove with what it
// turned over (humanMove's plain text does for a move that turns nothing). When the
// engine's own move turns something, it cannot know what; its position then waits for
// the next startGame, and searches and moves until then are refused with a log line.
// initGame with an empty text starts from the start, black to move when its side is 1;
// a position or a move it refuses makes it return 1 with its position as it was.
//
// The search does not see repetitions; the adapter holds it to the repetition rule at the
// root (ruledMoves): it takes a win the rule gives and keeps out of a loss it would give.
//
// Levels: up to 3 the first strength, up to 7 the second, above that the third (the
// first, third and fifth bosses' levels 2, 6 and 9 give strengths 1, 2 and 3).
#include "Classes/Game/Logic/AI/AIEngineLib.h"
#include "Classes/Game/Logic/AI/AI_Dark/DarkSearch.h"
#include "Classes/Game/Logic/DarkHistory.h"
#include "Classes/Game/Logic/DarkPosition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AI_Dark : public AIEngineLib {
public:
    explicit AI_Dark(const char* name);
    static std::shared_ptr<AIEngineLib> CreateAIEngineLib();

    const std::string& getName() const { return name_; }
    // The strength of a level (1 to 3) and its search depth.
    static int strengthOf(int level);
    static int depthOf(int strength);
    // The time one reply may take, the normal game's shortest clock budget.
    static constexpr int kReplyMs = 30000;
    int strength() const { return strength_; }
    // The tie-break seed of the coming searches (DarkSearch::Limits::seed).
    void setSeed(uint64_t seed) { seed_ = seed; }
    // The depth of the coming searches, overriding the strength's (0 = the strength's).
    void setDepth(int depth) { depth_ = depth; }
    const DarkSearch::Result& lastSearch() const { return last_; }

    // The repetition rule at the root: a move of the side to move that wins by it at once
    // (the other side's perpetual check), and the moves that would lose by it (its own).
    struct RuledMoves {
        bool winning = false;
        DarkPosition::Move win;
        std::vector<DarkPosition::Move> losing;
    };
    static RuledMoves ruledMoves(DarkPosition& position, DarkHistory& history);

    void startGame(const std::string& fen, const std::vector<std::string>& moves, int level) override;
    void endGame() override;
    std::string genMove() override;
    void stopSearch() override;
    void humanMove(int from, int to) override;
    void humanUnMove() override;
    void firstMove(int side) override;
    int sideToMove() const override;
    void logBoard() override;
    std::string getInfo() override;
    void destroy() override;
    void initEngine(int level) override;
    int initGame(const std::string& fen, const std::vector<std::string>& moves, int side) override;
    std::string generateMove() override;
    void onHumanMove(const std::string& move) override;
    void onHumanUnMove() override;
    int setDifficultyLevel(int level) override;

private:
    // Makes a move text on the position; false (nothing changed) when it is no legal
    // move or lacks or misstates what it turned over.
    bool apply(const std::string& text);

    std::string name_;
    // 0 when the side of row 0 (red) moves first, 1 for black.
    int firstSide_ = 0;
    int strength_ = 1;
    int depth_ = 0;
    uint64_t seed_ = 0;
    DarkPosition position_;
    std::vector<DarkPosition::Undo> undos_;
    DarkHistory history_;
    // The engine's own last move turned something over: the position waits for startGame.
    bool waiting_ = false;
    DarkSearch search_;
    DarkSearch::Result last_;
};
