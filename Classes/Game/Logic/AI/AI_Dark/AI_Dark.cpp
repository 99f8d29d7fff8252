/*
 * Connects the dark chess position, its repetition history and the search to the engine interface.
 * Each move made for good adds one entry to both undos_ and history_, so a take-back must remove
 * one from each. A chosen move that turns or uncovers a piece is returned but not made, because
 * its outcome is not known here. waiting_ then blocks further moves until a new set-up, the end of
 * the game or a take-back clears it.
 */
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/Notation.h"

AI_Dark::AI_Dark(const char* name) : name_(name ? name : "__UNKNOWN__") {}

std::shared_ptr<AIEngineLib> AI_Dark::CreateAIEngineLib() {
    return std::make_shared<AI_Dark>("Dark Engine Lib");
}

int AI_Dark::strengthOf(int level) {
    return level <= 3 ? 1 : level <= 7 ? 2 : 3;
}

int AI_Dark::depthOf(int strength) {
    return strength <= 1 ? 1 : strength == 2 ? 2 : 3;
}

void AI_Dark::startGame(const std::string& fen, const std::vector<std::string>& moves, int level) {
    // The side set by firstMove counts only when the FEN is empty, so firstMove has to be called
    // before this.
    initGame(fen, moves, firstSide_);
    setDifficultyLevel(level);
}

void AI_Dark::endGame() {
    waiting_ = false;
}

std::string AI_Dark::genMove() {
    return generateMove();
}

void AI_Dark::stopSearch() {
    search_.stop();
}

void AI_Dark::humanMove(int from, int to) {
    onHumanMove(Notation::moveText(from, to));
}

void AI_Dark::humanUnMove() {
    onHumanUnMove();
}

void AI_Dark::firstMove(int side) {
    firstSide_ = side ? 1 : 0;
}

int AI_Dark::sideToMove() const {
    return position_.sideToMove();
}

void AI_Dark::logBoard() {
    QLOG("side to move: %d \n %s", position_.sideToMove(), position_.writeFEN().c_str());
}

std::string AI_Dark::getInfo() {
    return "Dark chess engine, written for Quorlin\nhttps://quorlin.example/dark";
}

// The adapter is owned through shared pointers and released with the last of them.
void AI_Dark::destroy() {}

void AI_Dark::initEngine(int level) {
    setDifficultyLevel(level);
}

int AI_Dark::initGame(const std::string& fen, const std::vector<std::string>& moves, int side) {
    DarkPosition position;
    std::string error;
    if (fen.empty()) {
        position.reset(side);
    } else if (!position.readFEN(fen, error)) {
        QLOG("AI_Dark refused the position '%s': %s", fen.c_str(), error.c_str());
        return 1;
    }
    // The FEN was read into a local, so a bad one has changed nothing. From here on the members
    // change, and these copies restore them if any move of the list is refused.
    const DarkPosition before = position_;
    const auto undosBefore = undos_;
    const DarkHistory historyBefore = history_;
    position_ = position;
    undos_.clear();
    history_.reset(position_);
    for (const std::string& m : moves)
        if (!apply(m)) {
            QLOG("AI_Dark refused the move '%s' of the game", m.c_str());
            position_ = before;
            undos_ = undosBefore;
            history_ = historyBefore;
            return 1;
        }
    waiting_ = false;
    return 0;
}

bool AI_Dark::apply(const std::string& text) {
    DarkPosition::Move m;
    DarkPosition::Outcome outcome;
    if (!DarkPosition::parseMoveText(text, m, outcome) || !position_.isLegal(m) ||
        !position_.outcomeFits(m, outcome))
        return false;
    // Must be read before the move is made, while the target square still shows what stood there.
    const bool irreversible = position_.turns(m) || position_.at(m.to) != 0;
    DarkPosition::Undo undo;
    position_.make(m, outcome, undo);
    undos_.push_back(undo);
    history_.add(position_, irreversible);
    return true;
}

// Tries each quiet move on the real position and history, asks the history who would win by its
// rules, and takes both back. Only the first winning move is kept, but all losing ones are
// collected; a move that decides nothing goes in neither list.
AI_Dark::RuledMoves AI_Dark::ruledMoves(DarkPosition& position, DarkHistory& history) {
    RuledMoves ruled;
    const int mover = position.sideToMove();
    DarkPosition::MoveList list;
    position.legalMoves(list);
    for (int i = 0; i < list.size; ++i) {
        const DarkPosition::Move& m = list.moves[i];
        // A move that takes or turns a piece repeats nothing.
        if (position.turns(m) || position.at(m.to)) continue;
        DarkPosition::Undo undo;
        position.make(m, DarkPosition::Outcome{}, undo);
        history.add(position, false);
        const int winner = history.judge().winner();
        history.removeLast();
        position.unmake(undo);
        if (winner == mover && !ruled.winning) {
            ruled.winning = true;
            ruled.win = m;
        } else if (winner == 1 - mover) {
            ruled.losing.push_back(m);
        }
    }
    return ruled;
}

std::string AI_Dark::generateMove() {
    if (waiting_) {
        QLOG("AI_Dark waits for the game after its move turned a piece over");
        return std::string();
    }
    const RuledMoves ruled = ruledMoves(position_, history_);
    // A move that wins by the rules is played without a search, so last_ is reset to keep no
    // figures from an earlier one.
    if (ruled.winning) {
        last_ = DarkSearch::Result{};
        last_.found = true;
        last_.move = ruled.win;
    } else {
        DarkSearch::Limits limits;
        // A positive depth_ overrides the level; otherwise level 5, for example, gives strength 2
        // and so depth 2.
        limits.depth = depth_ > 0 ? depth_ : depthOf(strength_);
        limits.timeMs = kReplyMs;
        limits.seed = seed_;
        // The search gets only the position, so moves that lose through the game's history have to
        // be named to it.
        limits.avoid = ruled.losing;
        last_ = search_.run(position_, limits);
    }
    if (!last_.found) return std::string();
    const std::string text = Notation::moveText(last_.move.from, last_.move.to);
    if (position_.turns(last_.move) || position_.uncovers(last_.move)) {
        waiting_ = true;
    } else {
        // Read before the move is made, as in apply; a capture makes the move irreversible for the
        // history.
        const bool capture = position_.at(last_.move.to) != 0;
        DarkPosition::Undo undo;
        position_.make(last_.move, DarkPosition::Outcome{}, undo);
        undos_.push_back(undo);
        history_.add(position_, capture);
    }
    QLOG("GenerateNextMove %s", text.c_str());
    return text;
}

void AI_Dark::onHumanMove(const std::string& move) {
    if (waiting_) {
        QLOG("AI_Dark waits for the game; move %s ignored", move.c_str());
        return;
    }
    if (!apply(move)) QLOG("Bad move: %s", move.c_str());
}

void AI_Dark::onHumanUnMove() {
    // A move of its own still waiting for what it turned was never made here.
    if (waiting_) {
        waiting_ = false;
        return;
    }
    // Moves replayed by initGame are on this stack too, so take-backs can go back as far as the
    // starting position, where the call does nothing.
    if (undos_.empty()) return;
    position_.unmake(undos_.back());
    undos_.pop_back();
    history_.removeLast();
}

int AI_Dark::setDifficultyLevel(int level) {
    strength_ = strengthOf(level);
    return 0;
}
