#include "Classes/Game/Logic/AI/AI_Kite/AI_Kite.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteBoardText.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteClock.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteGame.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSearch.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteSetup.h"
#include "Classes/Game/Logic/AI/AI_Kite/KiteState.h"
#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/Notation.h"
#include "Classes/Game/Logic/Utility.h"

// A std::string must not be built from a null pointer, hence the substitute.
AI_Kite::AI_Kite(const char* name) : name_(name ? name : "__UNKNOWN__") {}

std::shared_ptr<AIEngineLib> AI_Kite::CreateAIEngineLib() {
    return std::make_shared<AI_Kite>("Kite Engine Lib");
}

void AI_Kite::setGameOverFlag(std::atomic<bool>* flag) {
    kite::SetGameOverFlag(flag);
}

// The level comes first: a new game takes its clock (MaxTime) from the level.
void AI_Kite::startGame(const std::string& fen, const std::vector<std::string>& moves, int level) {
    setDifficultyLevel(level);
    initGame(fen, moves, firstSide_);
}

void AI_Kite::endGame() {
    kite::DeInitEngine();
}

std::string AI_Kite::genMove() {
    return generateMove();
}

void AI_Kite::stopSearch() {
    kite::RequestStop();
}

void AI_Kite::humanMove(int from, int to) {
    const std::string move = Utility::toComputerMove(from, to);
    QLOG("BEFORE SIDE %d %s", kite::Side, move.c_str());
    onHumanMove(move);
    QLOG("AFTER SIDE %d", kite::Side);
}

void AI_Kite::humanUnMove() {
    onHumanUnMove();
}

void AI_Kite::firstMove(int side) {
    QLOG("AI_Kite first move %d - %d", side, firstSide_);
    // Kept in both places: kite::Side takes effect at once, while firstSide_ survives the reset in
    // the next initGame. Any nonzero side means black.
    firstSide_ = side ? kite::kBlack : kite::kRed;
    kite::Side = firstSide_;
    QLOG("AI_Kite first move %d - %d - %d", side, firstSide_, kite::Side);
}

int AI_Kite::sideToMove() const {
    return kite::Side;
}

void AI_Kite::logBoard() {
    kite::LogBoard();
}

std::string AI_Kite::getInfo() {
    return "Kite xiangqi engine, written for Quorlin\nhttps://quorlin.example/kite";
}

// The adapter is owned through shared pointers and released with the last of them.
void AI_Kite::destroy() {}

void AI_Kite::initEngine(int level) {
    setDifficultyLevel(level == 0 ? 5 : level);
    kite::InitEngine();
}

// Any position but the start one (a hint's, a game resumed) is set up from the FEN, with
// its side to move. The start position keeps Kite's own set-up, whose hash keys its
// opening book knows, and the side firstMove() gave. A FEN that cannot be read or held
// gives the start position too, and 1.
int AI_Kite::initGame(const std::string& fen, const std::vector<std::string>& /*moves*/, int /*side*/) {
    GameRule board;
    const int fenSide = fen.empty() ? -1 : board.readFEN(fen);
    const std::string start = Notation::kStartFEN;
    const bool isStart = fenSide >= 0 && board.writeFEN() == start.substr(0, start.find(' '));
    if (fenSide >= 0 && !isStart && kite::SetupPosition(kite::PiecesOf(board), fenSide)) return 0;
    kite::InitGame();
    kite::Side = firstSide_;
    if (fen.empty() || isStart) return 0;
    QLOG("AI_Kite cannot set up the FEN %s: the start position is played", fen.c_str());
    return 1;
}

std::string AI_Kite::generateMove() {
    const std::string move = kite::GenerateNextMove();
    QLOG("GenerateNextMove %s", move.c_str());
    return move;
}

void AI_Kite::onHumanMove(const std::string& move) {
    kite::OnOpponentMove(move);
}

void AI_Kite::onHumanUnMove() {
    kite::OnOpponentUnMove();
}

int AI_Kite::setDifficultyLevel(int level) {
    const int depth = Notation::levelDepth(level);
    kite::SetMaxDepth(depth);
    kite::MoveBudget = Notation::moveBudgetMs(level);
    // The first boss (levels 2 and below) plays like someone who has just learnt the moves.
    kite::Beginner = level <= 2 ? 1 : 0;
    kite::BeginnerNoise = kBeginnerNoise;
    if (kite::Beginner) kite::MaxDepth = 1;
    return 0;
}
