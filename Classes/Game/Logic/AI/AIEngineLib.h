#pragma once
// The computer opponent as the game controller sees it. The controller talks in cell
// ids (row * 9 + column), FEN text and four-character move strings ("b7e7": file
// letter and rank digit of the origin, then of the target); each adapter translates
// to and from its engine's own notation and keeps the engine's position in step.
//
// genMove() runs on a worker thread of the task pool; every other operation is called
// on the main thread, never while a genMove() is running, except stopSearch().
#include <memory>
#include <string>
#include <vector>

class AIEngineLib {
public:
    virtual ~AIEngineLib() = default;
    virtual void startGame(const std::string& fen, const std::vector<std::string>& moves, int level) = 0;
    virtual void endGame() = 0;
    virtual std::string genMove() = 0;
    // Asks a running genMove() to return soon with the best move it has found so far; it
    // may be called from any thread while genMove() runs. A request made while no search
    // runs may be forgotten, so a caller waiting for a search repeats it. An engine that
    // cannot be stopped keeps this default, which does nothing.
    virtual void stopSearch() {}
    // Holds every genMove() of the game set up by the last startGame() to at most this many
    // milliseconds of thinking (the per-move budget of the boss being played), in place of
    // the engine's own time for its level; the next startGame() gives that time back. An
    // engine that keeps its budget by its level keeps this default, which does nothing.
    virtual void setMoveBudget(int /*milliseconds*/) {}
    virtual void humanMove(int from, int to) = 0;
    virtual void humanUnMove() = 0;
    virtual void firstMove(int side) = 0;
    virtual int sideToMove() const = 0;
    virtual void logBoard() = 0;
    virtual std::string getInfo() = 0;
    virtual void destroy() = 0;
    virtual void initEngine(int level) = 0;
    virtual int initGame(const std::string& fen, const std::vector<std::string>& moves, int side) = 0;
    virtual std::string generateMove() = 0;
    virtual void onHumanMove(const std::string& move) = 0;
    virtual void onHumanUnMove() = 0;
    virtual int setDifficultyLevel(int level) = 0;
};

using AIEngineLibPtr = std::shared_ptr<AIEngineLib>;
