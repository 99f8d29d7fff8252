#pragma once
// The Tern engine behind the AIEngineLib interface. It owns one Board, one Lawyer and one
// ternEngine per game (made by initGame). Tern squares count ranks from the top of the
// board, so the engine's own move text is four digits: file and rank from the top of the
// origin, then of the target; genMove turns them into the game's move string.
// Tern's search knows nothing of repetitions, so the adapter holds it to the repetition
// rule at the root: it takes a win the rule gives, and keeps away from a move the rule
// would make it lose by.
#include "Classes/Game/Logic/AI/AIEngineLib.h"
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"
#include "Classes/Game/Logic/AI/AI_Tern/Lawyer.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class GameMove;
class GameRule;

class AI_Tern : public AIEngineLib {
public:
    static std::shared_ptr<AIEngineLib> CreateAIEngineLib();

    explicit AI_Tern(const char* name);
    ~AI_Tern() override;

    void startGame(const std::string& fen, const std::vector<std::string>& moves, int level) override;
    void endGame() override;
    std::string genMove() override;
    void stopSearch() override;
    void humanMove(int from, int to) override;
    void humanUnMove() override;
    // 0 (Tern black) for a nonzero side, else 8 (Tern red); used by the next initGame.
    void firstMove(int side) override;
    // 8 red, 0 black.
    int sideToMove() const override;
    void logBoard() override;
    std::string getInfo() override;
    // Releases the game's board, lawyer and engine; the adapter itself stays usable.
    void destroy() override;
    void initEngine(int level) override;
    // A new game from `fen` (empty: the start position). `side` 8 or 0 sets the side to
    // move; any other value keeps the FEN's. Returns 1, keeping the previous game, for a
    // FEN that cannot be read; else 0.
    int initGame(const std::string& fen, const std::vector<std::string>& moves, int side) override;
    std::string generateMove() override;
    void onHumanMove(const std::string& move) override;
    void onHumanUnMove() override;
    int setDifficultyLevel(int level) override;

    const std::string& getName() const { return name; }
    // The game's board, null before the first initGame.
    const tern::Board* getBoard() const { return board.get(); }

private:
    void releaseGame();
    // Makes the move of Tern's board on the rules' board too.
    void followOnRules(const tern::Move& move);
    // Tern's move, or, when the repetition rule would make it lose, the move after which
    // Tern's search finds the other side worst off among those that do not.
    tern::Move keepOutOfRepetitionLoss(GameRule& rules, int side, const tern::Move& chosen);

    std::string name;
    int first = -1; // not set: the FEN's side to move stands
    // Declared so that destruction runs engine first, then lawyer, then board.
    std::unique_ptr<tern::Board> board;
    std::unique_ptr<tern::Lawyer> lawyer;
    std::unique_ptr<tern::ternEngine> engine;
    // The game as the rules see it, and its side to move (0 red, 1 black; -1 when the
    // rules could not follow a move).
    std::unique_ptr<GameRule> rules;
    int rulesSide = -1;
    // Set by stopSearch while genMove runs, so that the searches of the alternatives stop too.
    std::atomic<bool> stopped{false};
};
