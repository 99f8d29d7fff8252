/*
 * Adapts the game's engine interface to a board, a rules checker and a search engine that share
 * one position. initGame builds the three together, generateMove searches and plays the engine's
 * move on the board, and onHumanMove plays the opponent's, both only after the lawyer accepts it.
 * Moves travel as four digits, file then rank for origin and target. firstMove only stores a side,
 * so it must be called before startGame to affect that game.
 */
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/Notation.h"

#include <algorithm>
#include <sstream>

using namespace tern;

std::shared_ptr<AIEngineLib> AI_Tern::CreateAIEngineLib() {
    return std::make_shared<AI_Tern>("Tern Engine Lib");
}

AI_Tern::AI_Tern(const char* engineName) : name(engineName != nullptr ? engineName : "__UNKNOWN__") {}

AI_Tern::~AI_Tern() {
    releaseGame();
}

// Safe to repeat, since resetting an empty pointer does nothing. Afterwards board is null, which
// the other methods read as no game.
void AI_Tern::releaseGame() {
    engine.reset();
    lawyer.reset();
    board.reset();
}

void AI_Tern::startGame(const std::string& fen, const std::vector<std::string>& moves, int level) {
    initGame(fen, moves, first);
    setDifficultyLevel(level);
}

void AI_Tern::endGame() {
    if (engine != nullptr) engine->endSearch();
}

std::string AI_Tern::genMove() {
    return Notation::moveTextOfDigits(generateMove());
}

void AI_Tern::stopSearch() {
    if (engine != nullptr) engine->requestStop();
}

// Cell ids use the board's own numbering, file = id % 9 and rank = id / 9, so 64 is file 1, rank
// 7. The range check comes first because the digit text is built from these values.
void AI_Tern::humanMove(int from, int to) {
    if (from < 0 || from >= SQUARES || to < 0 || to >= SQUARES) {
        QLOG("humanMove: cell ids %d %d are off the board", from, to);
        return;
    }
    QLOG("from [%.1f - %.1f] to [%.1f - %.1f]", static_cast<double>(from % 9), static_cast<double>(from / 9),
         static_cast<double>(to % 9), static_cast<double>(to / 9));
    onHumanMove(Notation::digitText(from, to));
}

void AI_Tern::humanUnMove() {
    onHumanUnMove();
}

void AI_Tern::firstMove(int side) {
    first = side != 0 ? BLACK : RED;
}

// Without a game, an unset first (-1) is reported as red.
int AI_Tern::sideToMove() const {
    if (board != nullptr) return board->getSideToMove();
    return first == BLACK ? BLACK : RED;
}

void AI_Tern::logBoard() {
    QLOG("*************** LOG BOARD *****************");
    if (board != nullptr) {
        std::ostringstream text;
        text << *board;
        QLOG("%s", text.str().c_str());
    }
    QLOG("///////////////////////////////////////////");
}

std::string AI_Tern::getInfo() {
    return "Tern engine, by the Quorlin developers\nhttps://quorlin.example.org/tern";
}

void AI_Tern::destroy() {
    releaseGame();
}

void AI_Tern::initEngine(int) {}

// The FEN is parsed into a separate board, so a failure returns before the running game is
// touched. An empty FEN keeps the start position set by Board's constructor.
int AI_Tern::initGame(const std::string& fen, const std::vector<std::string>&, int side) {
    auto newBoard = std::make_unique<Board>();
    if (!fen.empty() && !newBoard->setPosition(fen)) {
        QLOG("AI_Tern initGame: cannot read the FEN '%s'", fen.c_str());
        return 1;
    }
    // A side of -1, the initial value of first, is ignored by setSideToMove, so the FEN's side
    // stands.
    newBoard->setSideToMove(side);
    // The old engine goes before the lawyer and board it works on.
    releaseGame();
    board = std::move(newBoard);
    lawyer = std::make_unique<Lawyer>(*board);
    engine = std::make_unique<ternEngine>(*board, *lawyer);
    engine->getMove(); // nothing to take yet: leaves the engine waiting for a new move
    return 0;
}

// Returns an empty string when there is no game, the search is not done or the move is refused; in
// those cases no move is made here. Otherwise the board has already advanced when the text is
// returned, so the caller must not play the move again.
std::string AI_Tern::generateMove() {
    if (engine == nullptr) {
        QLOG("generateMove: no game");
        return std::string();
    }
    QLOG("side %d", board->getSideToMove());
    std::string text;
    engine->think();
    if (engine->doneThinking()) {
        const Move move = engine->getMove();
        // A stale result (after endGame) or any move the rules refuse is never made.
        if (!move.isNull() && lawyer->legalMove(move)) {
            board->makeMove(move);
            // Moving from square 64 to 67 gives "1747": file 1, rank 7 to file 4, rank 7.
            text = {static_cast<char>('0' + move.from % 9), static_cast<char>('0' + move.from / 9),
                    static_cast<char>('0' + move.to % 9), static_cast<char>('0' + move.to / 9)};
        }
    }
    QLOG("++side %d", board->getSideToMove());
    return text;
}

void AI_Tern::onHumanMove(const std::string& text) {
    if (board == nullptr) {
        QLOG("onHumanMove: no game");
        return;
    }
    const bool digits = text.size() == 4 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A file digit may be at most 8, while all ten rank digits are valid, so the squares computed
    // below stay within 0 to 89.
    if (!digits || text[0] > '8' || text[2] > '8') {
        QLOG("onHumanMove: bad move text '%s'", text.c_str());
        return;
    }
    // The inverse of generateMove's encoding: "1747" gives 7 * 9 + 1 = 64 and 7 * 9 + 4 = 67.
    const Move move((text[1] - '0') * 9 + (text[0] - '0'), (text[3] - '0') * 9 + (text[2] - '0'));
    if (!lawyer->legalMove(move)) {
        QLOG("onHumanMove: illegal move '%s' (%s)", text.c_str(), lawyer->reason().c_str());
        return;
    }
    board->makeMove(move);
}

void AI_Tern::onHumanUnMove() {
    // Takes back one history entry, whichever side made it.
    if (board == nullptr || !board->unmakeMove()) QLOG("onHumanUnMove: no move to take back");
}

int AI_Tern::setDifficultyLevel(int level) {
    const int depth = Notation::levelDepth(level);
    // The level supplies a depth only while searchPly is empty; a value already present wins.
    if (Options::_defaultOptions.getValue("searchPly").empty())
        Options::_defaultOptions.setValue("searchPly", std::to_string(depth));
    return 0;
}
