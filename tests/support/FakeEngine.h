#pragma once
// A small computer opponent for the game-flow tests: it keeps its own board with the
// rules, plays a capture when it has one and otherwise a move drawn from a fixed
// sequence, and can be told to resign at a given move or to search until the game-over
// flag is raised (as Kite does when the controller stops a search), then answer nothing
// or a move it plays.
#include "Classes/Game/Logic/AI/AIEngineLib.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Utility.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FakeEngine : public AIEngineLib {
public:
    FakeEngine(bool kite, std::atomic<bool>* flag) : kite(kite), flag(flag) {}

    void startGame(const std::string& fen, const std::vector<std::string>&, int lvl) override {
        startFen = fen;
        level = lvl;
        rule.resetGameBoard();
        const int s = rule.readFEN(fen);
        side = (s == 1 || first == 1) ? 1 : 0;
        budget = 0;
        ++starts;
    }
    void setMoveBudget(int ms) override { budget = ms; }
    void endGame() override { ++ends; }
    std::string genMove() override {
        ++searches;
        if (waitForFlag) {
            while (!flag->load())
                std::this_thread::yield();
            if (!moveWhenStopped) return "a0a1";
        }
        if (resignAtSearch == searches) {
            flag->store(true);
            return last;
        }
        auto moves = rule.GenMove(side);
        if (moves.empty()) return "";
        std::shared_ptr<GameMove> pick;
        for (const auto& m : moves)
            if (!m->to()->isEmpty()) pick = m;
        if (!pick) pick = moves[(seed = seed * 1103515245u + 12345u) % moves.size()];
        const int from = pick->from()->getCellId(), to = pick->to()->getCellId();
        rule.move(GameMove::create(rule.getCell(from), rule.getCell(to)));
        side = 1 - side;
        last = Utility::toComputerMove(from, to);
        if (answerOverride) return *answerOverride;
        return last;
    }
    void humanMove(int from, int to) override {
        rule.move(GameMove::create(rule.getCell(from), rule.getCell(to)));
        side = 1 - side;
        ++humanMoves;
    }
    void humanUnMove() override {
        rule.undo();
        side = 1 - side;
        ++unMoves;
    }
    void firstMove(int s) override { first = s; }
    int sideToMove() const override { return side; }
    void logBoard() override {}
    std::string getInfo() override { return "fake"; }
    void destroy() override {}
    void initEngine(int) override {}
    int initGame(const std::string&, const std::vector<std::string>&, int) override { return 0; }
    std::string generateMove() override { return genMove(); }
    void onHumanMove(const std::string&) override {}
    void onHumanUnMove() override {}
    int setDifficultyLevel(int) override { return 0; }

    const bool kite;
    std::atomic<bool>* const flag;
    GameRule rule;
    int side = 0;
    int first = 0;
    int level = -1;
    int budget = 0; // the per-move budget given since the last startGame, 0 for none
    std::string startFen;
    std::string last;
    unsigned seed = 7;
    int starts = 0, ends = 0, humanMoves = 0, unMoves = 0;
    std::atomic<int> searches{0};
    int resignAtSearch = -1;
    bool waitForFlag = false;
    // Stopped (waitForFlag), it plays and answers a move of its own, as a real engine does.
    bool moveWhenStopped = false;
    std::shared_ptr<std::string> answerOverride;
};
