/*
 * Plays one game on two boards: Tern's own, which the search works on, and the rules' board, which
 * is asked about repetitions. initGame builds both from one position; after that a move made or
 * taken back goes to Tern's board first and then, unless rulesSide is -1, to the rules' board.
 * generateMove asks the rules for a winning move, searches if there is none, replaces a move that
 * loses by repetition, and has the lawyer check the result before making it.
 */
#include "Classes/Game/Logic/AI/AI_Tern/AI_Tern.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Repetition.h"

#include <algorithm>
#include <sstream>

using namespace tern;

namespace {

// Tern squares count ranks from the top, cell ids rows from red's side: the same
// formula turns either into the other.
int flipRank(int square) {
    // Square 64 (row 7, file 1) becomes (9 - 7) * 9 + 1 = 19, and 19 becomes 64 again.
    return (9 - square / 9) * 9 + square % 9;
}

Move ternMove(const GameMove& m) {
    return Move(flipRank(m.from()->getCellId()), flipRank(m.to()->getCellId()));
}

// Finds the rules' own move object by comparing both end squares; null means the rules do not
// generate that move for the side.
std::shared_ptr<GameMove> rulesMove(GameRule& rules, int side, const Move& move) {
    for (const auto& m : rules.GenMove(side))
        if (m->from()->getCellId() == flipRank(move.from) && m->to()->getCellId() == flipRank(move.to))
            return m;
    return nullptr;
}

} // namespace

std::shared_ptr<AIEngineLib> AI_Tern::CreateAIEngineLib() {
    return std::make_shared<AI_Tern>("Tern Engine Lib");
}

AI_Tern::AI_Tern(const char* engineName) : name(engineName != nullptr ? engineName : "__UNKNOWN__") {}

AI_Tern::~AI_Tern() {
    releaseGame();
}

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

// The flag goes up before the engine is told, so that keepOutOfRepetitionLoss sees it when the
// interrupted search returns and starts no further one.
void AI_Tern::stopSearch() {
    stopped = true;
    if (engine != nullptr) engine->requestStop();
}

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

int AI_Tern::initGame(const std::string& fen, const std::vector<std::string>&, int side) {
    // The text is parsed into a new board before anything is released, which is how an unreadable
    // FEN leaves the running game intact.
    auto newBoard = std::make_unique<Board>();
    if (!fen.empty() && !newBoard->setPosition(fen)) {
        QLOG("AI_Tern initGame: cannot read the FEN '%s'", fen.c_str());
        return 1;
    }
    newBoard->setSideToMove(side);
    // The old engine goes before the lawyer and board it works on.
    releaseGame();
    board = std::move(newBoard);
    lawyer = std::make_unique<Lawyer>(*board);
    engine = std::make_unique<ternEngine>(*board, *lawyer);
    engine->getMove(); // nothing to take yet: leaves the engine waiting for a new move
    rules = std::make_unique<GameRule>();
    rules->resetGameBoard();
    // Takes the side from Tern's board rather than the FEN, because setSideToMove may have
    // overridden it. The rules count red as 0, the reverse of colourIndex.
    rulesSide = rules->readFEN(fen.empty() ? Notation::kStartFEN : fen) < 0 ? -1
                : colourIndex(board->getSideToMove()) == 1                  ? 0
                                                                            : 1;
    return 0;
}

std::string AI_Tern::generateMove() {
    if (engine == nullptr) {
        QLOG("generateMove: no game");
        return std::string();
    }
    QLOG("side %d", board->getSideToMove());
    stopped = false;
    std::string text;
    const int side = rulesSide;
    const auto win = side >= 0 ? Repetition::winningMove(*rules, side) : nullptr;
    if (!win) engine->think();
    if (win || engine->doneThinking()) {
        Move move = win ? ternMove(*win) : engine->getMove();
        if (!win && side >= 0 && !move.isNull()) move = keepOutOfRepetitionLoss(*rules, side, move);
        // A stale result (after endGame) or any move the rules refuse is never made.
        if (!move.isNull() && lawyer->legalMove(move)) {
            board->makeMove(move);
            followOnRules(move);
            // Tern squares 64 to 67 give "1747": 64 is file 1, rank 7 and 67 is file 4, rank 7.
            text = {static_cast<char>('0' + move.from % 9), static_cast<char>('0' + move.from / 9),
                    static_cast<char>('0' + move.to % 9), static_cast<char>('0' + move.to / 9)};
        }
    }
    QLOG("++side %d", board->getSideToMove());
    return text;
}

// Must run once for each move made on Tern's board, or the two positions drift apart. After a move
// the rules do not generate, rulesSide stays -1 and the repetition checks are off until the next
// initGame.
void AI_Tern::followOnRules(const Move& move) {
    if (rulesSide < 0) return;
    const auto m = rulesMove(*rules, rulesSide, move);
    if (!m) {
        QLOG("the rules cannot follow Tern's game; its moves are no longer held to the repetition rule");
        rulesSide = -1;
        return;
    }
    rules->move(m);
    rulesSide = 1 - rulesSide;
}

// Tries each move that does not give the game away on Tern's board, searches for the other side
// and takes it back. Scores of 40, -15 and 5 select the second move; equal scores keep the earlier
// one. If no move qualifies, or a stop comes before the first search, the chosen move is returned.
Move AI_Tern::keepOutOfRepetitionLoss(GameRule& rules, int side, const Move& chosen) {
    const auto chosenMove = rulesMove(rules, side, chosen);
    if (!chosenMove || !Repetition::givesAway(rules, side, chosenMove)) return chosen;
    QLOG("Tern's move %s would lose by repetition",
         Notation::moveText(chosenMove->from()->getCellId(), chosenMove->to()->getCellId()).c_str());
    Move best = chosen;
    int bestScore = 0;
    bool found = false;
    for (const auto& m : rules.GenMove(side)) {
        if (stopped) break;
        if (Repetition::givesAway(rules, side, m)) continue;
        const Move candidate = ternMove(*m);
        board->makeMove(candidate);
        const int theirs = engine->think();
        // Collects the reply and drops it, so the engine is ready for the next candidate.
        engine->getMove();
        board->unmakeMove();
        if (!found || theirs < bestScore) {
            best = candidate;
            bestScore = theirs;
            found = true;
        }
    }
    return best;
}

void AI_Tern::onHumanMove(const std::string& text) {
    if (board == nullptr) {
        QLOG("onHumanMove: no game");
        return;
    }
    const bool digits = text.size() == 4 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Ranks may use all ten digits, but files end at 8.
    if (!digits || text[0] > '8' || text[2] > '8') {
        QLOG("onHumanMove: bad move text '%s'", text.c_str());
        return;
    }
    const Move move((text[1] - '0') * 9 + (text[0] - '0'), (text[3] - '0') * 9 + (text[2] - '0'));
    if (!lawyer->legalMove(move)) {
        QLOG("onHumanMove: illegal move '%s' (%s)", text.c_str(), lawyer->reason().c_str());
        return;
    }
    board->makeMove(move);
    followOnRules(move);
}

void AI_Tern::onHumanUnMove() {
    // An empty history ends the call here, before the rules' board could be undone on its own.
    if (board == nullptr || !board->unmakeMove()) {
        QLOG("onHumanUnMove: no move to take back");
        return;
    }
    if (rulesSide < 0) return;
    rules->undo();
    rulesSide = 1 - rulesSide;
}

int AI_Tern::setDifficultyLevel(int level) {
    const int depth = Notation::levelDepth(level);
    // The depth is stored only while searchPly is empty; a value already there stands, whatever
    // the level.
    if (Options::_defaultOptions.getValue("searchPly").empty())
        Options::_defaultOptions.setValue("searchPly", std::to_string(depth));
    return 0;
}
