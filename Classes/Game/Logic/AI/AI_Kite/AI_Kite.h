#pragma once
// The adapter between the game controller and the Kite engine. Kite keeps its state in
// process-wide storage, so at most one AI_Kite is in use at a time.
#include "Classes/Game/Logic/AI/AIEngineLib.h"

#include <atomic>
#include <memory>
#include <string>

class AI_Kite : public AIEngineLib {
public:
    explicit AI_Kite(const char* name);
    static std::shared_ptr<AIEngineLib> CreateAIEngineLib();
    // The flag the search reads at every node and sets when it resigns; null = no flag.
    static void setGameOverFlag(std::atomic<bool>* flag);

    const std::string& getName() const { return name_; }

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
    // The search depth of the level (Notation::levelDepth) and a thinking time per move
    // (Notation::moveBudgetMs); levels 2 and below play as the beginner (kite::Beginner).
    int setDifficultyLevel(int level) override;

    // The beginner's noise, in evaluation units (a pawn is worth about 10 to 30).
    static constexpr int kBeginnerNoise = 10;

private:
    std::string name_;
    // 16 when the side of row 0 moves first, 32 for the other side.
    int firstSide_ = 16;
};
