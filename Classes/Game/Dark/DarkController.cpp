/*
 * Runs one dark-chess game between the player and an engine that searches on a task pool. A legal
 * move passes through play(), afterMove() and startComputer(); the engine's text comes back
 * through answer(), which plays it and calls afterMove() again. Both sides' moves thus share one
 * place that judges, saves and counts. stop() cuts the link to a running search, so newGame(),
 * resume() and the destructor call it before the game changes or goes.
 */
#include "Classes/Game/Dark/DarkController.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"
#include "Classes/Game/Logic/DarkRecord.h"
#include "Platform/Tasks/TaskPool.h"

#include <algorithm>
#include <atomic>

namespace {

// The boss level that gives each strength (the first, third and fifth bosses').
int levelOf(int strength) {
    return strength <= 1 ? 2 : strength == 2 ? 6 : 9;
}

} // namespace

// What a search shares with its task: the controller while it waits for the answer
// (null once it no longer does) and the search's own engine, so that a search stopped
// and still returning never shares an engine with the next one.
// (null once it no longer does) and the engine.
struct DarkController::Search {
    DarkController* owner = nullptr;
    std::shared_ptr<AIEngineLib> engine;
    // Atomic because the task reads it on the worker while stop() may be setting it.
    std::atomic<bool> dropped{false};
};

DarkController::DarkController(UserInfo* user, platform::TaskPool* pool) : user_(user), pool_(pool) {}

DarkController::~DarkController() {
    stop();
}

void DarkController::newGame(int strength, uint64_t seed) {
    stop();
    strength_ = std::clamp(strength, 1, 3);
    game_.start(seed);
    result_ = GameResult::ongoing();
    clearSelection();
    if (user_) user_->darkStrength = strength_;
    save();
}

bool DarkController::resume() {
    if (!user_ || user_->darkGame.empty()) return false;
    DarkGame game;
    std::string error;
    // Read into a local game, so a text that fails leaves the current game and its search
    // untouched.
    if (!DarkRecord::read(user_->darkGame, game, error)) {
        QLOG("the kept dark-chess game cannot be read: %s", error.c_str());
        return false;
    }
    stop();
    game_ = game;
    strength_ = std::clamp(static_cast<int>(user_->darkStrength), 1, 3);
    result_ = game_.result();
    clearSelection();
    // A game kept while the computer was thinking has black to move and no search, so one is
    // started here. result_ must be set first, since humanToMove() reads it.
    if (!result_.isOver() && !humanToMove()) startComputer();
    return true;
}

bool DarkController::humanToMove() const {
    return !over() && !thinking_ && position().sideToMove() == kHuman;
}

bool DarkController::select(int cell) {
    clearSelection();
    if (!humanToMove() || cell < 0 || cell > 89) return false;
    const int code = position().at(cell);
    if (!code || DarkPosition::sideOf(code) != kHuman) return false;
    DarkPosition copy = position();
    DarkPosition::MoveList list;
    copy.legalMoves(list);
    for (int i = 0; i < list.size; ++i)
        if (list.moves[i].from == cell) targets_.push_back(list.moves[i].to);
    selected_ = cell;
    return true;
}

void DarkController::clearSelection() {
    selected_ = -1;
    targets_.clear();
}

bool DarkController::play(int from, int to) {
    if (!humanToMove() || !game_.play(from, to)) return false;
    clearSelection();
    afterMove();
    if (!over()) startComputer();
    return true;
}

bool DarkController::takeBack() {
    if (thinking_) {
        stop();
        if (!game_.undo()) return false;
    } else {
        // Taken before any undo, which changes the side to move. With red to move the last two
        // plies go: 6 become 4. After a player's move that ended the game black is to move, and
        // only that ply goes: 5 become 4.
        const bool computerLast = position().sideToMove() == kHuman;
        if (game_.plies().empty()) return false;
        if (computerLast && game_.plies().size() < 2) return false;
        game_.undo();
        if (computerLast) game_.undo();
    }
    result_ = game_.result();
    clearSelection();
    save();
    return true;
}

void DarkController::stop() {
    if (search_) {
        // Clearing owner discards an answer already found, dropped skips a search not yet begun,
        // and stopSearch() ends one under way. The task's own reference keeps the engine alive
        // until it returns.
        search_->owner = nullptr;
        search_->dropped = true;
        if (search_->engine) search_->engine->stopSearch();
        search_.reset();
    }
    thinking_ = false;
}

void DarkController::startComputer() {
    // The engine gets the start position and every ply since, not just the present position.
    std::vector<std::string> moves;
    for (size_t i = 0; i < game_.plies().size(); ++i)
        moves.push_back(game_.plyText(i));
    auto search = std::make_shared<Search>();
    search->owner = this;
    search->engine = AI_Dark::CreateAIEngineLib();
    search->engine->startGame(game_.startPosition().writeFEN(), moves, levelOf(strength_));
    search_ = search;
    thinking_ = true;
    // Shared by both callbacks: the first writes the move, the second reads it. It stays empty
    // when the search was dropped before it began.
    auto answerText = std::make_shared<std::string>();
    platform::TaskPool& pool = pool_ ? *pool_ : platform::TaskPool::instance();
    pool.enqueue(
        [search, answerText] {
            if (!search->dropped) *answerText = search->engine->genMove();
        },
        [search, answerText] {
            if (search->owner) search->owner->answer(*answerText);
        });
}

void DarkController::answer(const std::string& move) {
    search_.reset();
    thinking_ = false;
    DarkPosition::Move m;
    DarkPosition::Outcome outcome;
    // Only the two cells are used from the parsed text; the outcome it names is not passed on to
    // the game.
    if (!DarkPosition::parseMoveText(move, m, outcome) || !game_.play(m.from, m.to)) {
        QLOG("the dark-chess engine's answer '%s' is no legal move", move.c_str());
        // The game cannot go on without an answer: the first legal move stands for it.
        DarkPosition copy = position();
        DarkPosition::MoveList list;
        copy.legalMoves(list);
        if (list.size == 0 || !game_.play(list.moves[0].from, list.moves[0].to)) return;
    }
    afterMove();
}

void DarkController::afterMove() {
    // Comes before save(), which stores an empty text for a finished game, so resume() cannot
    // bring it back to be counted twice.
    result_ = game_.result();
    save();
    if (!result_.isOver() || !user_) return;
    const int winner = result_.winner();
    user_->incDarkMatch(strength_, winner == kHuman ? 1 : winner == kComputer ? -1 : 0);
}

void DarkController::save() {
    if (!user_) return;
    user_->darkGame = result_.isOver() ? std::string() : DarkRecord::write(game_);
    user_->saveUserData();
}
