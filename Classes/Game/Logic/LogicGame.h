#pragma once
// The game controller. It receives the game actions 1 to 17 from the timed message
// queue, keeps the game on its GameRule board, passes turns, asks the computer engine
// for moves on the background task pool, keeps the unfinished game and the results in
// the user data, and answers with screen actions 1001 to 1018. Main thread only,
// except the engine search, which runs on a worker of the task pool.
#include "BaseCode/BaseMessage/Payload.h"
#include "Classes/Game/Logic/AI/AIEngineLib.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/GameRecorder.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TaskPool;
}

class LogicGame {
public:
    // Game actions.
    enum Action : int32_t {
        JOIN_ROOM = 1,
        INIT_GAME,
        INIT_GAME_WITH_FEN,
        INIT_CO_THE,
        INIT_CO_THE_WITH_FEN,
        START_GAME,
        SELECT_CHESS,
        NEXT_TURN,
        COMPUTER_THINK,
        COMPUTER_MOVE,
        UNDO,
        HINT,
        GAME_DRAW,
        GAME_OVER,
        END_GAME,
        RESTART,
        RESULT_GAME
    };
    // Screen actions.
    enum Screen : int32_t {
        SCREEN_JOINED = 1001,
        SCREEN_ENTERED,
        SCREEN_INIT_GAME,
        SCREEN_INIT_GAME_FEN,
        SCREEN_INIT_CO_THE,
        SCREEN_INIT_CO_THE_FEN,
        SCREEN_START,
        SCREEN_SELECT,
        SCREEN_HUMAN_MOVE,
        SCREEN_WRONG_MOVE,
        SCREEN_NEXT_TURN,
        SCREEN_COMPUTER_MOVE,
        SCREEN_UNDO,
        SCREEN_DRAW,
        SCREEN_LOSE,
        SCREEN_WIN,
        SCREEN_RESULT,
        SCREEN_END_GAME
    };
    enum class EngineKind { Kite, Crane };
    // Makes the engine of a set-up; the default makes AI_Kite or AI_Crane.
    using EngineFactory = std::function<AIEngineLibPtr(EngineKind, std::atomic<bool>* gameOverFlag)>;

    static constexpr const char* kStartFEN = Notation::kStartFEN;
    static constexpr int kSetPositionLevel = 10;

    static std::unique_ptr<LogicGame> create();
    LogicGame();
    // Waits for a search still running (it holds the engine).
    ~LogicGame();
    LogicGame(const LogicGame&) = delete;
    LogicGame& operator=(const LogicGame&) = delete;

    static EngineFactory defaultEngineFactory();
    // Tells Kite to stop reading this controller's game-over flag (at destruction).
    static void detachGameOverFlag();
    void setEngineFactory(EngineFactory factory);
    // The pool the searches run on (TaskPool::instance() by default).
    void setTaskPool(platform::TaskPool* pool);
    // Where the record of each game goes when it ends or is left (start-up keeps them
    // in the user's data folder); by default nowhere.
    void setRecordSink(GameRecorder::Sink sink) { recorder_.setSink(std::move(sink)); }
    // The record of the last game that ended or was left.
    const GameRecord& lastRecord() const { return recorder_.last(); }

    // The dispatcher of the game actions; other ids do nothing.
    void update(int32_t action, const Payload& data);
    void gameLoop(float /*dt*/) {}

    void processJoinRoom();
    void processInitGame();
    void processInitGameWithFEN();
    void processInitCoThe();
    void processInitCoTheWithFEN();
    void processStartGame();
    void processSelectChess(int cellId);
    void processNextTurn();
    void processComputerMoveChess(const std::string& move);
    void processUndo();
    void processHint();
    void processGameDraw();
    void processGameOver();
    void processEndGame();
    void processReStart();
    void processResultGame();

    static bool validCellId(int id) { return id >= 0 && id <= 89; }
    std::shared_ptr<Cell> getCell(int id) const { return rule_->getCell(id); }
    bool canMove(const std::shared_ptr<GameMove>& move) const;
    void moveChess(const std::shared_ptr<GameMove>& move);
    int nextTurn();
    bool checkGameOver();
    bool isGameOver() const { return gameOverFlag.load(); }
    bool avaiableUndo() const;
    std::string writeFEN() const;
    int readFEN(const std::string& text);
    // readFEN for a position kept from an earlier run: also -1 (with a log line) when
    // it cannot be played (GameRule::positionProblem).
    int readSavedFEN(const std::string& text);
    void computerMove();
    void undo();
    void hint();
    void resetGame();
    void outRoom();

    int gameState() const { return gameState_; }
    void gameState(int state) { gameState_ = state; }
    int playerTurn() const { return playerTurn_; }
    void playerTurn(int side) { playerTurn_ = side; }
    int getGameType() const { return gameType_; }
    void setGameType(int type) { gameType_ = type; }
    std::shared_ptr<GameRule> getGameRule() const { return rule_; }
    int getResult() const { return result; }
    const AIEngineLibPtr& getEngine() const { return engine_; }
    // True while a search task has been handed out and its answer not yet taken.
    bool isSearching() const { return searching_; }

    struct SearchState;

    // Read and written by the game screen.
    std::vector<std::shared_ptr<GameMove>> legalMoves;
    int32_t selectedFrom = 0;
    int32_t selectedTo = 0;
    std::atomic<bool> gameOverFlag{false};
    bool busy = false;

private:
    void post(int32_t screenAction, Payload data = {});
    void replaceEngine(EngineKind kind);
    void startEngine(const std::string& fen, int level);
    // The unfinished game of the current type: written, or cleared with "".
    void saveCurrentGame(const std::string& fen);
    // Stops a running search and waits for it to return (its engine may not be touched
    // before); the engines answer a stop within a few milliseconds.
    void waitForSearch();
    std::string setPositionText(int level) const;
    // The game's record: begun when play starts, kept with `result` when it ends or,
    // with "*", when it is left unfinished.
    void beginRecord();
    void keepRecord(const char* result);

    int32_t gameState_ = 0;
    int32_t playerTurn_ = 0;
    std::shared_ptr<GameRule> rule_;
    int32_t result = -1;
    int32_t gameType_ = -1;
    // The opponent of the normal game set up: its result and the boss progress are
    // counted for it, even when another boss is chosen before the game's end is taken.
    int32_t gameBoss_ = 0;
    // A hint was given in the game under way: a set position won after one counts as
    // solved with help.
    bool hintUsed_ = false;
    AIEngineLibPtr engine_;

    EngineFactory factory_;
    platform::TaskPool* pool_ = nullptr;
    // Identifies the game a search belongs to; an answer for an older one is dropped.
    uint64_t searchToken_ = 0;
    bool searching_ = false;
    std::shared_ptr<SearchState> search_;
    GameRecorder recorder_;
};
