#pragma once
// The game controller. It receives the game actions 1 to 17 from the timed message
// queue, keeps the game on its GameRule board, passes turns, asks the computer engine
// for moves on the background task pool, keeps the unfinished game and the results in
// the user data, and answers with screen actions 1001 to 1019. Main thread only,
// except the engine search, which runs on a worker of the task pool.
//
// It owns the game's sequence: whose turn, the selection, the computer's turn, the draw
// decision after each move and the results. A screen reads its state through the const
// accessors and tells it what it has shown through the "...Shown" operations below; it
// never writes the controller's state.
#include "BaseCode/BaseMessage/Payload.h"
#include "Classes/Game/Logic/AI/AIEngineLib.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/GameRecorder.h"
#include "Classes/Game/Logic/GameResult.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/SolutionList.h"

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
        RESULT_GAME,
        // A normal game against the chosen boss from the position given to play from.
        INIT_GAME_FROM_POSITION,
        // A game of two players on this device, from the position given to play from or
        // the start position.
        INIT_TWO_PLAYERS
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
        SCREEN_END_GAME,
        // A hint (a MovePayload of its two points, shown, not played): a set position's
        // red's next winning move, a normal game's the strong search's move; a payload
        // without points when there is none (no forced win left, or no answer).
        SCREEN_HINT
    };
    // Tern searches a normal game's hints: its state is its own adapter's (Kite's and
    // Crane's is process-wide, the game's own engine's) and it reads the game's FEN.
    enum class EngineKind { Kite, Crane, Tern };
    // Why a move of the human was refused.
    enum Refusal : int { REFUSED_CANNOT_REACH = 1, REFUSED_LEAVES_CHECK, REFUSED_GENERALS_FACE };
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
    // The game being played so far: its start and the moves on the board now.
    GameRecord recordSoFar() const;

    // The dispatcher of the game actions; other ids do nothing.
    void update(int32_t action, const Payload& data);
    void gameLoop(float /*dt*/) {}

    void processJoinRoom();
    void processInitGame();
    void processInitGameWithFEN();
    // A normal game against `boss` from `fen` (a saved game, a pasted position), the human
    // playing `colour` (0 red, 1 black): the side to move of the FEN moves first. A FEN that
    // cannot be played sets up a new game from the start position. Answers
    // SCREEN_INIT_GAME_FEN.
    void processInitGameFromFEN(const std::string& fen, int boss, int colour);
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

    // The next normal game set up starts from `fen` (INIT_GAME_FROM_POSITION) instead of
    // the start position or the boss's saved game, the human playing `colour`; "" for none.
    // Taken by that set-up.
    void setPositionToPlay(std::string fen, int colour = 0) {
        positionToPlay_ = std::move(fen);
        positionColour_ = colour == 1 ? 1 : 0;
    }
    bool hasPositionToPlay() const { return !positionToPlay_.empty(); }
    // The next set game set up plays `position` (1 to 120) instead of the next unsolved
    // one; false, and nothing changed, for a position not yet reached. Taken by that
    // set-up. A win of it is counted as SetPositionProgress::solved says; a saved game
    // stays the next position's. With `toWatch`, the set-up is for watching its solution
    // first (solutionWanted), and only a solved position is taken.
    bool playSetPosition(int position, bool toWatch = false);
    // The set position set up last was chosen to watch its solution.
    bool solutionWanted() const { return solutionWanted_; }
    // The games joined next are played by two players on this device (the boss dialog's
    // choice) or against the chosen boss.
    void chooseTwoPlayers(bool two) { twoPlayers_ = two; }
    // A normal game of two players on this device: both sides are moved by taps, no
    // engine is made and no search runs, red opens every game, a take back is one ply
    // for either side, the results go to the two-player counts, and the game is never
    // saved (a boss's saved game is left as it was).
    // Kept until another game is chosen, so a game ended as the room is left is still
    // counted as the two players'.
    bool twoPlayers() const { return twoPlayers_; }
    // A two-player game set up from `fen` (a position to play from) when it can be played,
    // else from the start position. Answers SCREEN_INIT_GAME (SCREEN_INIT_GAME_FEN from a
    // position).
    void processInitTwoPlayers(const std::string& fen);

    // ---- what a screen is told: the state it shows ----
    // The selected point (a tap on another piece of the side to move selects that one at
    // once), and the target of the move being made; -1 for none.
    int selectedFrom() const { return selectedFrom_; }
    int selectedTo() const { return selectedTo_; }
    // The side to move's legal moves.
    const std::vector<std::shared_ptr<GameMove>>& legalMoves() const { return legalMoves_; }
    // A move, a take back or the computer's turn is being carried out: no request is taken.
    bool isBusy() const { return busy_; }
    // A game is being played, it is the human's turn (either side's in a two-player game)
    // and nothing is being carried out.
    bool humanToMove() const {
        return gameState_ == 1 && (playerTurn_ == humanColour_ || twoPlayers()) && !busy_;
    }
    // The colour the human plays in the game set up or under way (0 red, 1 black); red
    // always moves first, so with black the computer opens a new game.
    int humanColour() const { return humanColour_; }
    // The side to move is the computer's (whether or not a game is being played); never in
    // a two-player game.
    bool computersTurn() const { return !twoPlayers() && playerTurn_ != humanColour_; }

    // ---- what a screen tells: it has shown ----
    // The start effect: the computer's turn begins when it moves first.
    void startShown();
    // The next turn: the computer's turn begins when it is the computer's.
    void nextTurnShown();
    // A refused tap with no piece shown lifted: nothing is selected.
    void clearSelection();
    // A move has landed (and its check effect ended): a draw ends the game, else the turn
    // passes.
    void moveShown();
    // A take back: nothing is selected and requests are taken again.
    void takeBackShown();
    // The result effect: a normal game shows its result, a set position ends.
    void resultShown();
    // The clock of the side to move has run out: that side loses.
    void timeRanOut();
    // On the human's turn: the human resigns and loses the game (in a two-player game the
    // side to move resigns).
    void resign();
    // On the human's turn: the human offers a draw; true when the computer takes it
    // (DrawOffer), which ends the game drawn. Two players agree to it: always taken.
    bool offerDraw();

    // ---- a question during a search (the back key) ----
    // Stops a search of the computer's turn or of a hint and drops its answer, leaving the
    // engine at the controller's position; the game stays at the turn it was (whose
    // position is the saved one). False when no search runs.
    bool pauseSearch();
    // The question was cancelled: the search paused starts again.
    void resumeSearch();
    // Whether a search is paused for a question.
    bool isSearchPaused() const { return searchPaused_; }

    // ---- what the settings tell ----
    // The player chose the colour to play (0 red, 1 black). Before a game is set up, and
    // for a new normal game waiting at the start control (which is set up again, engine
    // and all), it applies at once: true. Otherwise (a game being played, or a saved game
    // waiting at the start control) it applies from the next game: false.
    bool changeHumanColour(int colour);

    static bool validCellId(int id) { return id >= 0 && id <= 89; }
    std::shared_ptr<Cell> getCell(int id) const { return rule_->getCell(id); }
    bool canMove(const std::shared_ptr<GameMove>& move) const;
    void moveChess(const std::shared_ptr<GameMove>& move);
    int nextTurn();
    bool checkGameOver();
    bool isGameOver() const { return gameOverFlag_.load(); }
    // A take back can be made: two plies (the computer's answer and the human's move) are
    // on the board, one in a two-player game.
    bool avaiableUndo() const;
    std::string writeFEN() const;
    int readFEN(const std::string& text);
    // readFEN for a position kept from an earlier run: also -1 (with a log line) when
    // it cannot be played (GameRule::positionProblem).
    int readSavedFEN(const std::string& text);
    void computerMove();
    void undo();
    // A normal game's hint: the strongest setting searches the human's move for about a
    // second (kHintSeconds) on its own engine (Tern, given the game from its start so that
    // it knows the repeated positions); the answer is shown (SCREEN_HINT), not played.
    void hint();
    // Runs `engine`'s search on the task pool; `answered` takes its answer on the main
    // thread unless the search was stopped or its game is over.
    void search(const AIEngineLibPtr& engine, void (LogicGame::*answered)(const std::string& move));
    void processHintAnswer(const std::string& move);
    void computerAnswered(const std::string& move);
    static constexpr int kHintLevel = 10;
    static constexpr double kHintSeconds = 1.0;
    void resetGame();
    void outRoom();

    int gameState() const { return gameState_; }
    int playerTurn() const { return playerTurn_; }
    int getGameType() const { return gameType_; }
    // A set position (1) is never of two players.
    void setGameType(int type) {
        gameType_ = type;
        if (type != 0) twoPlayers_ = false;
    }
    std::shared_ptr<GameRule> getGameRule() const { return rule_; }
    int getResult() const { return result; }
    // How the rules ended the game just finished (red or black winning, or a draw, and
    // why); a reason of None when no rule did (a clock, a resignation) or no game ended.
    const GameResult& getVerdict() const { return verdict_; }
    // The set position being played (1 to 120; 0 in another mode or when unknown) and its
    // mate length (red's moves; 0 when its line is not known).
    int setPosition() const { return setPosition_; }
    int setPositionMateIn() const { return setLine_.length; }
    // The position the set game under way started from (red to move for the list's).
    const std::string& setPositionStart() const { return setStartFen_; }
    // The set position itself, as the list gives it, and its shipped winning line (empty
    // when it is not known).
    const std::string& setPositionFen() const { return setFen_; }
    const SolutionList::Line& shippedLine() const { return setLine_; }
    const AIEngineLibPtr& getEngine() const { return engine_; }
    // True while a search task (the computer's, a hint's, or a set position's hint proof)
    // has been handed out and its answer not yet taken.
    bool isSearching() const { return searching_ || hintProof_ != nullptr; }

    struct SearchState;

private:
    static MovePayload shown(const GameMove& move);
    // Why the side to move may not play from `from` to `to` (a move that is not legal).
    Refusal refusal(int from, int to);
    bool generalsFace() const;
    // A game or screen action on the message queue.
    void post(int32_t action, Payload data = {});
    // A search or hint proof still running is stopped and its answer dropped.
    void dropSearch();
    void replaceEngine(EngineKind kind);
    // No engine: a search still running is stopped and its answer dropped.
    void releaseEngine();
    // A two-player game ended: counted as red's win, black's or a draw; red opens the next.
    void countTwoPlayerResult();
    void startEngine(const std::string& fen, int level);
    // The unfinished game of the current type: written, or cleared with "".
    void saveCurrentGame(const std::string& fen);
    // Stops a running search and waits for it to return (its engine may not be touched
    // before); the engines answer a stop within a few milliseconds.
    void waitForSearch();
    std::string setPositionText(int level) const;
    // The shipped line of a set position (empty when it cannot be had).
    SolutionList::Line setPositionLine(int position, const std::string& fen) const;
    // The game's record: begun when play starts, kept with `result` when it ends or,
    // with "*", when it is left unfinished.
    void beginRecord();
    void keepRecord(const char* result);
    // The end of a game: counted (results, boss progress, the human's colour in the next)
    // and the board cleared.
    void finishGame();
    // The human's colour in the next game: the colour chosen during this one, else the
    // setting's; with "alternate" the loser of this game (`result`) takes red, and after a
    // draw or a restart (result 0) it is drawn at random.
    int nextHumanColour(int result) const;
    std::vector<std::string> movesPlayed() const;

    int32_t gameState_ = 0;
    // The side to move (0 red, 1 black) and the human's colour.
    int32_t playerTurn_ = 0;
    int32_t humanColour_ = 0;
    std::shared_ptr<GameRule> rule_;
    int32_t result = -1;
    GameResult verdict_;
    int32_t gameType_ = -1;
    // The opponent of the normal game set up: its result and the boss progress are
    // counted for it, even when another boss is chosen before the game's end is taken.
    int32_t gameBoss_ = 0;
    // A hint was given in the game under way: a set position won after one counts as
    // solved with help.
    bool hintUsed_ = false;
    // The set position of the game under way: its number, the position the game started
    // from (the set position, or the saved game resumed), and its shipped line, followed
    // by the hints only from the set position itself.
    int setPosition_ = 0;
    std::string setStartFen_;
    std::string setFen_;
    std::string positionToPlay_;
    int positionColour_ = 0;
    SolutionList::Line setLine_;
    bool followLine_ = false;
    int chosenPosition_ = 0;
    bool chosenToWatch_ = false;
    bool solutionWanted_ = false;
    // The set position under way is the next to solve (the one a saved set game is of).
    bool playingTheNext() const;
    // The set position's hint, from the position reached: proven on the task pool (the line's
    // next move, or the mate prover's), its answer taken on the main thread unless the game
    // has moved on since (the search token).
    void setPositionHint();
    void setPositionHintFound(int from, int to, int mateIn);
    // Stops the hint's proof and drops its answer; false when none is out.
    bool stopHintProof();
    // Set while a hint's proof is out: its stop request.
    std::shared_ptr<std::atomic<bool>> hintProof_;
    // The proof was stopped for a question: it is asked again when the question is cancelled.
    bool proofPaused_ = false;
    AIEngineLibPtr engine_;
    // The normal game's hint searches on an engine of its own, set to the position.
    AIEngineLibPtr hintEngine_;
    // The engine whose search runs or ran last (the computer's or the hint's).
    AIEngineLibPtr searchEngine_;

    EngineFactory factory_;
    platform::TaskPool* pool_ = nullptr;
    // Identifies the game a search belongs to; an answer for an older one is dropped.
    uint64_t searchToken_ = 0;
    bool searching_ = false;
    std::shared_ptr<SearchState> search_;
    GameRecorder recorder_;

    // The answer of the search handed out last (written by its task).
    std::shared_ptr<EngineMovePayload> searchAnswer_;
    bool searchPaused_ = false;

    std::vector<std::shared_ptr<GameMove>> legalMoves_;
    int32_t selectedFrom_ = 0;
    int32_t selectedTo_ = 0;
    // Set when the side to move has no move, and to stop a search; Kite reads it as its
    // stop request and sets it when it resigns.
    std::atomic<bool> gameOverFlag_{false};
    bool busy_ = false;
    // A game is set up since the room was joined or the last game ended, and whether it
    // is a new normal game from the start position.
    bool setUp_ = false;
    bool freshSetUp_ = false;
    // The boss dialog chose two players on this device (twoPlayers()).
    bool twoPlayers_ = false;
    // The colour chosen during a game, for the next one (-1: none chosen).
    int32_t chosenColour_ = -1;
};
