#pragma once
// The controller of a dark-chess game against the computer: the player is red and moves
// first, the computer (AI_Dark) answers as black on the task pool. It keeps the game
// (DarkGame), the player's selection and its legal targets, takes moves back (the
// computer's answer with the player's move before it), judges the end by the rules and
// counts it in the user's dark-chess results. The game in progress is kept in the user
// record (UserInfo::darkGame, DarkRecord's text) after every move, so that a screen left
// and opened again resumes it. A screen reads it and calls it; it never writes its state.
#include "Classes/Game/Logic/DarkGame.h"
#include "Classes/Game/Logic/GameResult.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TaskPool;
}
class AIEngineLib;
class UserInfo;

class DarkController {
public:
    static constexpr int kHuman = 0;
    static constexpr int kComputer = 1;

    // `user` keeps the saved game and the results (may be null: nothing kept); `pool`
    // runs the computer's searches (null: TaskPool::instance()).
    explicit DarkController(UserInfo* user, platform::TaskPool* pool = nullptr);
    // Stops a running search; its answer is dropped.
    ~DarkController();
    DarkController(const DarkController&) = delete;
    DarkController& operator=(const DarkController&) = delete;

    // A new game at a strength (1 to 3), dealt from `seed`.
    void newGame(int strength, uint64_t seed);
    // The kept game of the user record, when there is one that reads; false otherwise.
    bool resume();
    // The strength of the game (1 to 3).
    int strength() const { return strength_; }

    const DarkGame& game() const { return game_; }
    const DarkPosition& position() const { return game_.position(); }
    bool humanToMove() const;
    bool thinking() const { return thinking_; }
    GameResult result() const { return result_; }
    bool over() const { return result_.isOver(); }

    // The player's selection: a cell of one of its pieces, -1 for none, and the cells
    // its legal moves reach.
    int selected() const { return selected_; }
    const std::vector<int>& targets() const { return targets_; }
    // Selects the piece on `cell` (its own, on its turn); false, with no selection, else.
    bool select(int cell);
    void clearSelection();

    // The player's move; on a legal one the computer's turn begins. False otherwise.
    bool play(int from, int to);
    // Takes back the player's last move and the computer's answer to it (or the player's
    // move alone while the computer thinks, its search stopped); false when none is left.
    bool takeBack();
    // Stops the computer's search; its answer is dropped (the game stays as it is).
    void stop();

    // The moves played so far: a screen sees by it that a move arrived.
    int plyCount() const { return static_cast<int>(game_.plies().size()); }

private:
    struct Search;
    void startComputer();
    void answer(const std::string& move);
    void afterMove();
    void save();

    UserInfo* user_;
    platform::TaskPool* pool_;
    std::shared_ptr<Search> search_;
    DarkGame game_;
    GameResult result_;
    int strength_ = 1;
    bool thinking_ = false;
    int selected_ = -1;
    std::vector<int> targets_;
};
