#include "Classes/Game/Logic/LogicGame.h"

#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/DrawOffer.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Referee.h"
#include "Classes/Game/Logic/Repetition.h"
#include "Classes/Game/Logic/SetPositionHint.h"
#include "Classes/Game/Logic/SetPositionLines.h"
#include "Classes/Game/Logic/Utility.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Tasks/TaskPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <utility>

// Shared by the controller, its search task and the task's completion: the task
// signals its end here, and the completion finds the controller (null once destroyed).
struct LogicGame::SearchState {
    std::mutex mutex;
    std::condition_variable done;
    // Guarded by the mutex; true from just before the task is queued until its guard is destroyed.
    bool running = false;
    LogicGame* owner = nullptr; // main thread only
};

namespace {

// Ends the search of its state when destroyed.
struct SearchGuard {
    explicit SearchGuard(std::shared_ptr<LogicGame::SearchState> s) : state(std::move(s)) {}
    ~SearchGuard();
    std::shared_ptr<LogicGame::SearchState> state;
};

} // namespace

SearchGuard::~SearchGuard() {
    // The flag changes under the lock, so a waiter cannot miss the signal between testing the flag
    // and going to sleep.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->running = false;
    state->done.notify_all();
}

std::unique_ptr<LogicGame> LogicGame::create() {
    return std::make_unique<LogicGame>();
}

LogicGame::LogicGame()
    : rule_(GameRule::create()), factory_(defaultEngineFactory()), search_(std::make_shared<SearchState>()) {
    search_->owner = this;
}

LogicGame::~LogicGame() {
    stopHintProof();
    waitForSearch();
    search_->owner = nullptr;
    engine_.reset();
    detachGameOverFlag();
}

void LogicGame::setEngineFactory(EngineFactory factory) {
    // An empty factory restores the default one.
    factory_ = factory ? std::move(factory) : defaultEngineFactory();
}

void LogicGame::setTaskPool(platform::TaskPool* pool) {
    pool_ = pool;
}

void LogicGame::post(int32_t action, Payload data) {
    if (g_handlerMsg) g_handlerMsg->addMessage(action, std::move(data));
}

void LogicGame::update(int32_t action, const Payload& data) {
    switch (action) {
    case JOIN_ROOM:
        processJoinRoom();
        break;
    case INIT_GAME:
        processInitGame();
        break;
    case INIT_GAME_WITH_FEN:
        processInitGameWithFEN();
        break;
    case INIT_CO_THE:
        processInitCoThe();
        break;
    case INIT_CO_THE_WITH_FEN:
        processInitCoTheWithFEN();
        break;
    case START_GAME:
        processStartGame();
        break;
    case SELECT_CHESS:
        if (const auto* tap = std::get_if<CellPayload>(&data))
            processSelectChess(tap->cell);
        else
            processSelectChess(-1);
        break;
    case NEXT_TURN:
        processNextTurn();
        break;
    case COMPUTER_THINK:
        busy_ = true;
        computerMove();
        break;
    case COMPUTER_MOVE:
        if (const auto* answer = std::get_if<EngineMovePayload>(&data))
            processComputerMoveChess(answer->move);
        else
            processComputerMoveChess({});
        break;
    case UNDO:
        processUndo();
        break;
    case HINT:
        processHint();
        break;
    case GAME_DRAW:
        processGameDraw();
        break;
    case GAME_OVER:
        processGameOver();
        break;
    case END_GAME:
        QLOG("ENDGAME");
        processEndGame();
        break;
    case RESTART:
        processReStart();
        break;
    case RESULT_GAME:
        processResultGame();
        break;
    case INIT_GAME_FROM_POSITION: {
        const std::string fen = std::exchange(positionToPlay_, std::string());
        processInitGameFromFEN(fen, g_userInfo ? g_userInfo->bossIndex : 0, positionColour_);
        break;
    }
    case INIT_TWO_PLAYERS:
        processInitTwoPlayers(std::exchange(positionToPlay_, std::string()));
        break;
    default:
        break;
    }
}

// ---- joining and setting up ----

void LogicGame::processJoinRoom() {
    QLOG("Quorlin::processJoinRoom - logic");
    // Another boss chosen while a game ends (from the end-of-game dialog): that game's end
    // is taken at once, and the next game is the new boss's.
    if (gameState_ == 2) finishGame();
    gameState_ = 0;
    // Red opens every game; in a game of two players both colours are played by taps.
    humanColour_ = g_userInfo && !twoPlayers() && g_userInfo->firstMove == 1 ? 1 : 0;
    playerTurn_ = 0;
    chosenColour_ = -1;
    setUp_ = freshSetUp_ = false;
    post(SCREEN_JOINED);
    QLOG("Quorlin::processJoinRoom - logic done");
}

void LogicGame::dropSearch() {
    stopHintProof();
    waitForSearch();
    ++searchToken_;
    searching_ = false;
}

void LogicGame::replaceEngine(EngineKind kind) {
    dropSearch();
    engine_ = factory_ ? factory_(kind, &gameOverFlag_) : nullptr;
}

void LogicGame::startEngine(const std::string& fen, int level) {
    if (!engine_) return;
    // The engine is told who moves first from playerTurn_, so callers set that before calling
    // this.
    engine_->firstMove(playerTurn_);
    engine_->startGame(fen, {}, level);
}

void LogicGame::processInitGame() {
    resetGame();
    // Red moves first from the start position, whoever plays it.
    playerTurn_ = 0;
    gameBoss_ = g_userInfo ? g_userInfo->bossIndex : 0;
    replaceEngine(EngineKind::Kite);
    const int level = g_userInfo ? g_userInfo->getBossLevel() : 6;
    startEngine(kStartFEN, level);
    QLOG("init game player turn %d - %d - %d", humanColour_, playerTurn_,
         engine_ ? engine_->sideToMove() : -1);
    if (engine_) engine_->logBoard();
    setUp_ = freshSetUp_ = true;
    post(SCREEN_INIT_GAME);
    if (g_userInfo) g_userInfo->saveFen(g_userInfo->bossIndex, "");
}

void LogicGame::processInitGameWithFEN() {
    const int boss = g_userInfo ? g_userInfo->bossIndex : 0;
    const std::string fen = g_userInfo ? g_userInfo->readFEN(boss) : std::string();
    processInitGameFromFEN(fen, boss, g_userInfo ? g_userInfo->savedColour(boss) : 0);
}

void LogicGame::processInitGameFromFEN(const std::string& fen, int boss, int colour) {
    resetGame();
    const int side = readSavedFEN(fen);
    if (side != 0 && side != 1) {
        // A saved game or pasted position the rules cannot read counts as none.
        QLOG("saved game unreadable, a new game is set up: %s", fen.c_str());
        processInitGame();
        return;
    }
    playerTurn_ = side;
    humanColour_ = colour == 1 ? 1 : 0;
    gameBoss_ = boss;
    replaceEngine(EngineKind::Crane);
    const int level = Notation::bossLevel(boss);
    startEngine(fen, level);
    // Crane's own time at a boss level is far longer than the boss thinks in a new game.
    if (engine_) engine_->setMoveBudget(Notation::moveBudgetMs(level));
    setUp_ = true;
    freshSetUp_ = false;
    post(SCREEN_INIT_GAME_FEN);
}

std::string LogicGame::setPositionText(int level) const {
    // A level outside 1 to kLastLevel picks one of the set positions at random.
    if (level > UserInfo::kLastLevel || level < 1) level = Utils::random(1, UserInfo::kLastLevel);
    return LocalizedStrings::get("FEN" + std::to_string(level));
}

SolutionList::Line LogicGame::setPositionLine(int position, const std::string& fen) const {
    const auto text = platform::FileUtils::instance().readText(SetPositionLines::kFile);
    if (!text) {
        QLOG("set-position lines: %s cannot be read", SetPositionLines::kFile);
        return {};
    }
    return SetPositionLines::lineOf(*text, position, fen);
}

bool LogicGame::playSetPosition(int position, bool toWatch) {
    chosenPosition_ = 0;
    chosenToWatch_ = false;
    if (!g_userInfo || !SetPositionProgress(*g_userInfo).playable(position)) {
        QLOG("set position %d is not reached: not set up", position);
        return false;
    }
    if (toWatch && SetPositionProgress(*g_userInfo).state(position) == SetPositionProgress::State::Unsolved) {
        QLOG("set position %d is not solved: its solution is not shown", position);
        return false;
    }
    chosenPosition_ = position;
    chosenToWatch_ = toWatch;
    return true;
}

bool LogicGame::playingTheNext() const {
    return !g_userInfo || setPosition_ == g_userInfo->levelGame;
}

void LogicGame::processInitCoThe() {
    resetGame();
    int level = std::exchange(chosenPosition_, 0);
    solutionWanted_ = std::exchange(chosenToWatch_, false);
    if (level == 0) level = g_userInfo ? g_userInfo->levelGame : 1;
    std::string fen = setPositionText(level);
    int side = readFEN(fen);
    if (side != 0 && side != 1) {
        QLOG("set position unreadable, the start position is played: %s", fen.c_str());
        fen = kStartFEN;
        side = readFEN(fen);
    }
    playerTurn_ = side;
    humanColour_ = 0; // a set position is red's to win
    setPosition_ = level >= 1 && level <= UserInfo::kLastLevel ? level : 0;
    setStartFen_ = setFen_ = fen;
    setLine_ = setPosition_ ? setPositionLine(setPosition_, fen) : SolutionList::Line{};
    followLine_ = true;
    replaceEngine(EngineKind::Crane);
    startEngine(fen, kSetPositionLevel);
    QLOG("FEN %s", fen.c_str());
    setUp_ = true;
    freshSetUp_ = false;
    post(SCREEN_INIT_CO_THE);
    // The saved game is of the next position: another one chosen leaves it kept.
    if (g_userInfo && playingTheNext()) g_userInfo->saveFenCoThe("");
}

void LogicGame::processInitCoTheWithFEN() {
    if (chosenPosition_) {
        processInitCoThe();
        return;
    }
    const std::string fen = g_userInfo ? g_userInfo->fenCoThe() : std::string();
    solutionWanted_ = false;
    resetGame();
    const int side = readSavedFEN(fen);
    if (side != 0 && side != 1) {
        QLOG("saved set position unreadable, a new one is set up: %s", fen.c_str());
        processInitCoThe();
        return;
    }
    playerTurn_ = side;
    humanColour_ = 0;
    // A saved set game is always of the next position; its moves are not kept, so the
    // hints are proven from the position resumed.
    const int level = g_userInfo ? g_userInfo->levelGame : 1;
    setPosition_ = level >= 1 && level <= UserInfo::kLastLevel ? level : 0;
    setStartFen_ = writeFEN();
    setLine_ =
        setPosition_ ? setPositionLine(setPosition_, setPositionText(setPosition_)) : SolutionList::Line{};
    followLine_ = false;
    replaceEngine(EngineKind::Crane);
    startEngine(fen, kSetPositionLevel);
    setUp_ = true;
    freshSetUp_ = false;
    post(SCREEN_INIT_CO_THE_FEN);
}

void LogicGame::processStartGame() {
    if (gameState_ != 0 || !setUp_) {
        QLOG("start dropped: no game is set up");
        return;
    }
    gameState_ = 1;
    verdict_ = GameResult::ongoing();
    freshSetUp_ = false;
    gameOverFlag_ = false;
    busy_ = false;
    selectedFrom_ = selectedTo_ = -1;
    if (g_userInfo) g_userInfo->hintsLeft = 3;
    hintUsed_ = false;
    legalMoves_ = rule_->GenMove(playerTurn_);
    beginRecord();
    post(SCREEN_START);
    if (engine_) engine_->logBoard();
    QLOG("Side to move %d - %d", engine_ ? engine_->sideToMove() : -1, playerTurn_);
}

// ---- moves ----

void LogicGame::processSelectChess(int c) {
    if (busy_) return;
    if (!validCellId(c)) {
        selectedFrom_ = selectedTo_ = -1;
        post(SCREEN_WRONG_MOVE);
        return;
    }
    const auto cell = getCell(c);
    if (!cell->isEmpty() && cell->getPlayerId() == playerTurn_) {
        // The next tap is judged against this piece, even while the screen still shows
        // the switch from the one before.
        selectedFrom_ = c;
        selectedTo_ = -1;
        post(SCREEN_SELECT);
        return;
    }
    if (!validCellId(selectedFrom_)) return;
    selectedTo_ = c;
    auto candidate = GameMove::create(getCell(selectedFrom_), getCell(c));
    if (!canMove(candidate)) {
        const Refusal reason = refusal(selectedFrom_, c);
        selectedFrom_ = selectedTo_ = -1;
        post(SCREEN_WRONG_MOVE, RefusalPayload{reason});
        return;
    }
    busy_ = true;
    moveChess(candidate);
    if (engine_) {
        QLOG("SIDE MOVE %d", engine_->sideToMove());
        engine_->humanMove(selectedFrom_, selectedTo_);
        engine_->logBoard();
    }
    post(SCREEN_HUMAN_MOVE, shown(*candidate));
}

void LogicGame::processNextTurn() {
    busy_ = false;
    playerTurn_ = 1 - playerTurn_;
    if (checkGameOver()) {
        post(GAME_OVER);
        return;
    }
    if (playerTurn_ == humanColour_) saveCurrentGame(writeFEN());
    post(SCREEN_NEXT_TURN);
}

MovePayload LogicGame::shown(const GameMove& move) {
    MovePayload payload;
    if (!move.from() || !move.to()) return payload;
    payload.from = move.from()->getCellId();
    payload.to = move.to()->getCellId();
    payload.piece = move.from()->getIndex();
    payload.captured = move.to()->isEmpty() ? -1 : move.to()->getIndex();
    return payload;
}

LogicGame::Refusal LogicGame::refusal(int from, int to) {
    if (!rule_->reaches(from, to)) return REFUSED_CANNOT_REACH;
    rule_->makeMove(getCell(from), getCell(to));
    const bool facing = generalsFace();
    rule_->unMakeMove();
    return facing ? REFUSED_GENERALS_FACE : REFUSED_LEAVES_CHECK;
}

bool LogicGame::generalsFace() const {
    const int red = rule_->getPosKing(0);
    const int black = rule_->getPosKing(1);
    if (red % 9 != black % 9) return false;
    for (int cell = std::min(red, black) + 9; cell < std::max(red, black); cell += 9)
        if (!getCell(cell)->isEmpty()) return false;
    return true;
}

void LogicGame::startShown() {
    if (gameState_ == 1 && computersTurn()) post(COMPUTER_THINK);
}

void LogicGame::nextTurnShown() {
    if (gameState_ == 1 && computersTurn()) post(COMPUTER_THINK);
}

void LogicGame::clearSelection() {
    selectedFrom_ = selectedTo_ = -1;
}

void LogicGame::moveShown() {
    clearSelection();
    // A third repetition ends the game first: drawn, or lost by the side that gave
    // perpetual check (which may be the side to move or the side that just moved).
    if (const GameResult repeated = Repetition::judge(*rule_); repeated.isOver()) {
        verdict_ = repeated;
        post(repeated.winner() < 0 ? GAME_DRAW : GAME_OVER);
        return;
    }
    post(rule_->canDraw() ? GAME_DRAW : NEXT_TURN);
}

void LogicGame::takeBackShown() {
    clearSelection();
    busy_ = false;
}

bool LogicGame::pauseSearch() {
    if (stopHintProof()) {
        searchPaused_ = proofPaused_ = true;
        QLOG("hint proof stopped for a question");
        return true;
    }
    if (!searching_ || !engine_) return false;
    waitForSearch();
    // The flag only stopped the search: the game is not over.
    gameOverFlag_ = false;
    ++searchToken_;
    searching_ = false;
    searchPaused_ = true;
    // An engine plays the move it answers on its own board: it is taken back there.
    const auto [from, to] = Utility::toHumanMove(searchAnswer_ ? searchAnswer_->move : std::string());
    if (searchEngine_ == engine_ && validCellId(from) && validCellId(to) &&
        canMove(GameMove::create(getCell(from), getCell(to))))
        engine_->humanUnMove();
    QLOG("search paused for a question");
    return true;
}

void LogicGame::resumeSearch() {
    if (!searchPaused_ || gameState_ != 1) return;
    searchPaused_ = false;
    if (std::exchange(proofPaused_, false)) {
        setPositionHint();
        return;
    }
    if (searchEngine_ && searchEngine_ == hintEngine_)
        hint();
    else
        computerMove();
}

bool LogicGame::changeHumanColour(int colour) {
    colour = colour == 1 ? 1 : 0;
    // Red opens a two-player game: the choice is the next boss game's, which its joining
    // reads from the settings.
    if (twoPlayers() && gameType_ == 0) {
        chosenColour_ = -1;
        return false;
    }
    if (gameType_ < 0 || (gameState_ == 0 && !setUp_)) {
        // Nothing set up yet: the coming set-up uses it.
        humanColour_ = colour;
        chosenColour_ = -1;
        return true;
    }
    if (gameState_ == 0 && gameType_ == 0 && freshSetUp_) {
        QLOG("human colour changed to %d: the new game is set up again", colour);
        humanColour_ = colour;
        processInitGame();
        return true;
    }
    // During a game: red or black is the next game's colour; alternate leaves it to the
    // game's result (the loser takes red).
    chosenColour_ = g_userInfo && g_userInfo->playerColour == PlayerColour::Alternate ? -1 : colour;
    return false;
}

void LogicGame::timeRanOut() {
    if (gameState_ != 1) return;
    verdict_ = GameResult::win(1 - playerTurn_, GameResult::Reason::Time);
    post(GAME_OVER);
}

void LogicGame::resign() {
    if (!humanToMove()) return;
    // The side to move resigns: the human's, either side in a game of two players.
    verdict_ = GameResult::win(1 - playerTurn_, GameResult::Reason::Resignation);
    post(GAME_OVER);
}

bool LogicGame::offerDraw() {
    if (!humanToMove()) return false;
    const auto history = rule_->getHistory();
    if (!twoPlayers() && !DrawOffer::accepted(*rule_, history ? int(history->size()) : 0)) return false;
    verdict_ = GameResult::draw(GameResult::Reason::Agreement);
    post(GAME_DRAW);
    return true;
}

void LogicGame::resultShown() {
    post(gameType_ != 0 ? END_GAME : RESULT_GAME);
}

void LogicGame::computerMove() {
    search(engine_, &LogicGame::computerAnswered);
}

void LogicGame::computerAnswered(const std::string& move) {
    post(COMPUTER_MOVE, EngineMovePayload{move});
    if (gameState_ == 1 && engine_) engine_->logBoard();
}

void LogicGame::search(const AIEngineLibPtr& searched, void (LogicGame::*answered)(const std::string& move)) {
    if (!searched || searching_) return;
    platform::TaskPool& pool = pool_ ? *pool_ : platform::TaskPool::instance();
    searching_ = true;
    searchEngine_ = searched;
    const uint64_t token = searchToken_;
    auto state = search_;
    auto engine = searched;
    auto answer = std::make_shared<EngineMovePayload>();
    searchAnswer_ = answer;
    searchPaused_ = false;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->running = true;
    }
    // The guard lives as long as the task: whether the task runs or is discarded before it
    // starts, its end marks the search over.
    auto guard = std::make_shared<SearchGuard>(state);
    pool.enqueue(
        [guard, engine, answer] {
            try {
                answer->move = engine->genMove();
            } catch (const std::exception& e) {
                QLOG("search failed: %s", e.what());
            }
        },
        [state, token, answer, answered] {
            LogicGame* self = state->owner;
            if (!self || token != self->searchToken_) {
                QLOG("engine answer %s dropped: its game is over", answer->move.c_str());
                return;
            }
            self->searching_ = false;
            (self->*answered)(answer->move);
        });
}

void LogicGame::waitForSearch() {
    std::unique_lock<std::mutex> lock(search_->mutex);
    if (!search_->running) return;
    // Kite also stops searching once the game-over flag is set.
    gameOverFlag_ = true;
    // The engine ends its search within a few milliseconds of a stop request. A request
    // made before the task began its search is forgotten, so it is repeated until the
    // search has returned.
    const auto finished = [this] { return !search_->running; };
    do {
        if (searchEngine_) searchEngine_->stopSearch();
    } while (!search_->done.wait_for(lock, std::chrono::milliseconds(2), finished));
}

void LogicGame::processComputerMoveChess(const std::string& move) {
    if (gameState_ != 1 || legalMoves_.empty()) {
        QLOG("engine answer %s dropped: no game is being played", move.c_str());
        return;
    }
    const auto [from, to] = Utility::toHumanMove(move);
    const bool cells = validCellId(from) && validCellId(to);
    auto candidate = cells ? GameMove::create(getCell(from), getCell(to)) : GameMove::create();
    const bool legal = cells && canMove(candidate);
    QLOG("_MOVE [%d - %d] %s - %s", from, to, candidate->toStr().c_str(), legal ? "TRUE" : "FALSE");
    if (legal) {
        selectedFrom_ = from;
        selectedTo_ = to;
        moveChess(candidate);
        post(SCREEN_COMPUTER_MOVE, shown(*candidate));
    } else if (gameOverFlag_) {
        // The engine resigned: the side it searched for loses.
        QLOG("the engine resigned");
        verdict_ = GameResult::win(1 - playerTurn_, GameResult::Reason::Resignation);
        post(GAME_OVER);
    }
}

bool LogicGame::canMove(const std::shared_ptr<GameMove>& move) const {
    for (const auto& m : legalMoves_)
        if (m == move) return true;
    return false;
}

void LogicGame::moveChess(const std::shared_ptr<GameMove>& move) {
    QLOG("*** MOVE %s ***", move->toStr().c_str());
    // The move is played without a further test, so callers check it with canMove first.
    rule_->move(move);
}

int LogicGame::nextTurn() {
    playerTurn_ = 1 - playerTurn_;
    return playerTurn_;
}

bool LogicGame::checkGameOver() {
    legalMoves_ = rule_->GenMove(playerTurn_);
    gameOverFlag_ = legalMoves_.empty();
    return gameOverFlag_;
}

bool LogicGame::avaiableUndo() const {
    return rule_->getHistory()->size() >= (twoPlayers() ? 1u : 2u);
}

std::string LogicGame::writeFEN() const {
    // The rules write only the board part; the side to move is added so that reading the text
    // restores the turn.
    std::string fen = rule_->writeFEN() + (playerTurn_ == 1 ? " b" : " r");
    QLOG("%s", fen.c_str());
    return fen;
}

int LogicGame::readFEN(const std::string& text) {
    return rule_->readFEN(text);
}

int LogicGame::readSavedFEN(const std::string& text) {
    const int side = rule_->readFEN(text);
    if (side < 0) return side;
    if (const std::string problem = rule_->positionProblem(side); !problem.empty()) {
        QLOG("saved position refused: %s", problem.c_str());
        return -1;
    }
    return side;
}

void LogicGame::saveCurrentGame(const std::string& fen) {
    if (!g_userInfo || twoPlayers()) return;
    if (gameType_ == 0)
        g_userInfo->saveFen(g_userInfo->bossIndex, fen, humanColour_);
    else if (playingTheNext())
        g_userInfo->saveFenCoThe(fen);
}

// ---- hints and take-backs ----

void LogicGame::processHint() {
    // Three hints a game: none is given once the count is down to 0; none at all to two
    // players.
    if (!g_userInfo || g_userInfo->hintsLeft <= 0 || twoPlayers()) return;
    g_userInfo->hintsLeft -= 1;
    hintUsed_ = true;
    if (gameType_ == 1) {
        setPositionHint();
        return;
    }
    busy_ = true;
    hint();
}

void LogicGame::hint() {
    hintEngine_ = factory_ ? factory_(EngineKind::Tern, &gameOverFlag_) : nullptr;
    if (!hintEngine_) {
        busy_ = false;
        post(SCREEN_HINT, MovePayload{});
        return;
    }
    // The hint engine is given the game from its start, so that it knows the positions
    // already seen (the repetition rule) as the game's own engine does.
    const std::string gameStart = recorder_.current().startFen();
    Notation::FenBoard start;
    std::string error;
    const bool fromStart = recorder_.recording() && Notation::parseFEN(gameStart, start, error);
    hintEngine_->firstMove(fromStart ? start.side : playerTurn_);
    hintEngine_->startGame(fromStart ? gameStart : writeFEN(), {}, kHintLevel);
    if (fromStart)
        for (const auto& m : rule_->getHistory()->getListMove())
            if (m && m->from() && m->to())
                hintEngine_->humanMove(m->from()->getCellId(), m->to()->getCellId());
    search(hintEngine_, &LogicGame::processHintAnswer);
    // The time limit: the search is asked to answer with its best move so far.
    const uint64_t token = searchToken_;
    auto state = search_;
    if (g_handlerMsg)
        g_handlerMsg->setTimeout(
            [state, token] {
                LogicGame* self = state->owner;
                if (self && token == self->searchToken_ && self->searching_ && self->hintEngine_)
                    self->hintEngine_->stopSearch();
            },
            kHintSeconds);
}

void LogicGame::processHintAnswer(const std::string& move) {
    busy_ = false;
    // The hint's engine may have given up the human's side: that ends nothing.
    gameOverFlag_ = legalMoves_.empty();
    const auto [from, to] = Utility::toHumanMove(move);
    MovePayload shown;
    if (validCellId(from) && validCellId(to) && canMove(GameMove::create(getCell(from), getCell(to)))) {
        shown.from = from;
        shown.to = to;
    }
    QLOG("hint %d -> %d", shown.from, shown.to);
    post(SCREEN_HINT, shown);
}

// Shown as marks, not played: the player makes the move. The proof takes milliseconds for
// most positions and most of a second for the longest ones off their line
// (bench/set_position_hint.cpp), so it runs on the task pool; the player's requests wait
// for it (busy) and the clock runs meanwhile, as for a normal game's hint.
void LogicGame::setPositionHint() {
    std::vector<SolutionList::Move> played;
    for (const auto& m : rule_->getHistory()->getListMove())
        played.push_back({m->from()->getCellId(), m->to()->getCellId()});
    busy_ = true;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto found = std::make_shared<SetPositionHint::Result>();
    hintProof_ = stop;
    const uint64_t token = searchToken_;
    auto state = search_;
    (pool_ ? *pool_ : platform::TaskPool::instance())
        .enqueue(
            [fen = setStartFen_, line = followLine_ ? setLine_ : SolutionList::Line{}, played, stop, found] {
                *found = SetPositionHint::find(fen, line, played, SetPositionHint::kNodeBudget, stop.get());
            },
            [state, token, stop, found] {
                LogicGame* self = state->owner;
                if (!self || token != self->searchToken_ || self->hintProof_ != stop) {
                    QLOG("set-position hint dropped: its game has moved on");
                    return;
                }
                const bool none = found->source == SetPositionHint::Source::None;
                self->setPositionHintFound(none ? -1 : found->move.from, none ? -1 : found->move.to,
                                           found->mateIn);
            });
}

void LogicGame::setPositionHintFound(int from, int to, int mateIn) {
    hintProof_.reset();
    busy_ = false;
    MovePayload shown;
    shown.from = from;
    shown.to = to;
    QLOG("set-position hint %d -> %d (mate in %d)", shown.from, shown.to, mateIn);
    post(SCREEN_HINT, shown);
}

bool LogicGame::stopHintProof() {
    if (!hintProof_) return false;
    *hintProof_ = true;
    hintProof_.reset();
    ++searchToken_;
    busy_ = false;
    return true;
}

void LogicGame::processUndo() {
    undo();
    saveCurrentGame(writeFEN());
}

void LogicGame::undo() {
    if (busy_ || !avaiableUndo()) return;
    busy_ = true;
    TakeBackPayload payload;
    // Two players take back one ply, and the side that made it is to move again.
    const int plies = twoPlayers() ? 1 : 2;
    if (plies == 1) playerTurn_ = 1 - playerTurn_;
    for (int i = 0; i < plies; ++i) {
        auto m = rule_->undo();
        if (m) payload.undone.push_back(shown(*m));
        if (m && m->from() && m->to())
            QLOG("toComputerMove %s",
                 Utility::toComputerMove(m->from()->getCellId(), m->to()->getCellId()).c_str());
        if (engine_) engine_->humanUnMove();
    }
    legalMoves_ = rule_->GenMove(playerTurn_);
    const auto history = rule_->getHistory()->getListMove();
    for (size_t k = 0; k < 2 && k < history.size(); ++k) {
        const auto& m = history[history.size() - 1 - k];
        if (m && m->validMove()) payload.last.push_back(shown(*m));
    }
    post(SCREEN_UNDO, std::move(payload));
}

// ---- results ----

void LogicGame::processGameDraw() {
    stopHintProof(); // a hint of a game that has ended is not shown
    // A draw the rules do not name otherwise is the move limit's, the one draw asked for
    // without a position that shows it.
    if (!verdict_.isOver()) {
        const GameResult judged = Referee::judge(*rule_, playerTurn_);
        verdict_ =
            judged.winner() < 0 && judged.isOver() ? judged : GameResult::draw(GameResult::Reason::MoveLimit);
    }
    keepRecord(GameRecord::kDraw);
    gameState_ = 2;
    post(SCREEN_DRAW);
    result = 0;
}

void LogicGame::processGameOver() {
    stopHintProof(); // a hint of a game that has ended is not shown
    // The side to move has no move left (or its clock ran out, or the engine resigned
    // for it): the other side wins; unless the repetition rule, the clock or a
    // resignation named the winner already.
    if (!verdict_.isOver()) {
        const GameResult judged = Referee::judge(*rule_, playerTurn_);
        verdict_ = judged.winner() == 1 - playerTurn_
                       ? judged
                       : GameResult::win(1 - playerTurn_, GameResult::Reason::None);
    }
    const int loser = 1 - verdict_.winner();
    keepRecord(loser == 1 ? GameRecord::kRedWins : GameRecord::kBlackWins);
    saveCurrentGame("");
    gameState_ = 2;
    if (loser != humanColour_) {
        post(SCREEN_WIN);
        result = 2;
    } else {
        post(SCREEN_LOSE);
        result = 1;
    }
}

void LogicGame::processResultGame() {
    post(SCREEN_RESULT);
}

void LogicGame::processEndGame() {
    // Once: a game whose end was taken already (a boss chosen meanwhile) is not ended again.
    if (gameState_ != 2) {
        QLOG("end of game dropped: no game is ending");
        return;
    }
    finishGame();
    post(SCREEN_END_GAME);
}

void LogicGame::finishGame() {
    gameState_ = 0;
    resetGame();
    waitForSearch();
    if (engine_) engine_->endGame();
    if (twoPlayers()) {
        countTwoPlayerResult();
    } else if (gameType_ != 1) {
        // incMatch: 1 won, -1 lost, 0 drawn, whichever colour the human had.
        const int counted = result == 2 ? 1 : result == 1 ? -1 : 0;
        humanColour_ = nextHumanColour(result);
        // The run's colour, for the next time the room is joined.
        if (g_userInfo) g_userInfo->firstMove = humanColour_;
        playerTurn_ = 0;
        if (engine_) engine_->firstMove(playerTurn_);
        if (g_userInfo) {
            g_userInfo->incMatch(gameBoss_, counted);
            // The boss progress is the strongest boss beaten: the boss dialog marks it and
            // the player's panel shows its stars.
            if (gameType_ == 0 && result == 2) g_userInfo->openBossLevel(gameBoss_);
        }
    } else if (result == 2 && g_userInfo) {
        SetPositionProgress progress(*g_userInfo);
        progress.solved(setPosition_ ? setPosition_ : progress.next(), hintUsed_);
    }
    chosenColour_ = -1;
    setUp_ = freshSetUp_ = false;
}

int LogicGame::nextHumanColour(int result) const {
    if (chosenColour_ >= 0) return chosenColour_;
    if (!g_userInfo) return humanColour_;
    switch (g_userInfo->playerColour) {
    case PlayerColour::Red:
        return 0;
    case PlayerColour::Black:
        return 1;
    case PlayerColour::Alternate:
        break;
    }
    return result == 1 ? 0 : result == 2 ? 1 : Utils::random(0, 1);
}

void LogicGame::processReStart() {
    gameState_ = 0;
    // A game begun again keeps its colour unless another was chosen during it.
    if (chosenColour_ >= 0) humanColour_ = chosenColour_;
    playerTurn_ = 0;
    chosenColour_ = -1;
    setUp_ = freshSetUp_ = false;
    gameOverFlag_ = true;
    resetGame();
    // A two-player game leaves the boss's saved game alone, and needs no engine.
    if (g_userInfo && !twoPlayers()) g_userInfo->saveFen(g_userInfo->bossIndex, "");
    waitForSearch();
    if (engine_) engine_->endGame();
    if (twoPlayers())
        releaseEngine();
    else
        replaceEngine(EngineKind::Crane);
    post(SCREEN_END_GAME);
}

void LogicGame::resetGame() {
    keepRecord(GameRecord::kUnfinished);
    rule_->resetGameBoard();
}

void LogicGame::beginRecord() {
    GameRecord header;
    const std::string fen = writeFEN();
    header.fen = fen == kStartFEN ? std::string() : fen;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y.%m.%d", &local);
    header.setTag("Event", "Quorlin");
    header.setTag("Date", date);
    // The player's name under the colour the player has, the opponent's under the other;
    // in a game of two players, each side's name.
    const char* human = humanColour_ == 1 ? "Black" : "Red";
    const char* opponent = humanColour_ == 1 ? "Red" : "Black";
    header.setTag(human, LocalizedStrings::getLocalization(twoPlayers() ? "RED_SIDE" : "PLAYER"));
    if (twoPlayers()) {
        header.setTag(opponent, LocalizedStrings::getLocalization("BLACK_SIDE"));
        header.setTag("TwoPlayers", "1");
    } else if (gameType_ == 1) {
        const int level = setPosition_ ? setPosition_ : (g_userInfo ? g_userInfo->levelGame : 1);
        header.setTag(opponent, LocalizedStrings::getLocalization("MOBILE"));
        header.setTag("SetPosition", std::to_string(level));
    } else {
        header.setTag(opponent, LocalizedStrings::getLocalization("LEVEL_" + std::to_string(gameBoss_)));
        header.setTag("Boss", std::to_string(gameBoss_));
    }
    if (humanColour_ == 1) header.setTag(GameRecord::kPlayerColourTag, GameRecord::kBlack);
    recorder_.begin(std::move(header));
}

std::vector<std::string> LogicGame::movesPlayed() const {
    std::vector<std::string> moves;
    for (const auto& m : rule_->getHistory()->getListMove())
        if (m && m->from() && m->to())
            moves.push_back(Notation::moveText(m->from()->getCellId(), m->to()->getCellId()));
    return moves;
}

GameRecord LogicGame::recordSoFar() const {
    GameRecord record = recorder_.current();
    if (recorder_.recording()) record.moves = movesPlayed();
    return record;
}

void LogicGame::keepRecord(const char* result) {
    if (!recorder_.recording()) return;
    recorder_.finish(movesPlayed(), result);
}

void LogicGame::outRoom() {
    // A game that has ended but whose end the room had not taken yet (the room left, or
    // the game closed, during the result effect) is counted now, not lost.
    if (gameState_ == 2) finishGame();
    keepRecord(GameRecord::kUnfinished);
    legalMoves_.clear();
    searchPaused_ = proofPaused_ = false;
    stopHintProof();
    gameType_ = -1;
    ++searchToken_;
    searching_ = false;
    (pool_ ? *pool_ : platform::TaskPool::instance()).discardPending();
    // A search already running has nothing left to answer: it ends soon instead of
    // using up its time (the next wait for it repeats the request if this one came
    // before the search began).
    if (searchEngine_) searchEngine_->stopSearch();
}
