/*
 * Puts the process-wide functions of the Crane namespace behind the AIEngineLib interface, turning
 * moves through Notation and FEN text into a board of piece bytes. The game calls forward to the
 * engine calls: startGame sets the level first and then the position, using the side that
 * firstMove remembered, so firstMove counts for a game only when it comes before startGame.
 */
#include "Classes/Game/Logic/AI/AI_Crane/AI_Crane.h"

#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"
#include "Classes/Game/Logic/Notation.h"

#include "BaseCode/Utils/Log.h"

#include <cstring>

namespace {

// Most pieces of each kind a side can have (king to pawn).
constexpr int kKindCapacity[7] = {1, 2, 2, 2, 2, 2, 5};

// The place in kLetters is the piece kind, to which 8 is added for upper case (red) or 16 for
// lower case (black): 'R' gives 12 and 'r' gives 20. The zero character needs its own test because
// strchr finds the string's terminator.
int pieceOfLetter(char c) {
    static const char kLetters[] = "kaehrcp";
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const char* at = std::strchr(kLetters, lower);
    if (lower == '\0' || at == nullptr) return -1;
    return static_cast<int>(at - kLetters) + ((c >= 'A' && c <= 'Z') ? 8 : 16);
}

} // namespace

AI_Crane::AI_Crane(const char* name) : m_name(name ? name : "__UNKNOWN__") {}

std::shared_ptr<AIEngineLib> AI_Crane::CreateAIEngineLib() {
    return std::make_shared<AI_Crane>("Crane Engine Lib");
}

void AI_Crane::startGame(const std::string& fen, const std::vector<std::string>& moves, int level) {
    initEngine(level);
    initGame(fen, moves, m_firstSide);
}

void AI_Crane::endGame() {}

std::string AI_Crane::genMove() {
    return generateMove();
}

void AI_Crane::stopSearch() {
    Crane::stop_search();
}

// Crane's time limit in milliseconds ends a search inside an iteration, so the budget is
// kept whatever the depth; initEngine puts the level's time back.
void AI_Crane::setMoveBudget(int milliseconds) {
    Crane::set_search_time_ms(milliseconds);
}

void AI_Crane::humanMove(int from, int to) {
    onHumanMove(Notation::digitText(from, to));
}

void AI_Crane::humanUnMove() {
    onHumanUnMove();
}

void AI_Crane::firstMove(int side) {
    m_firstSide = side != 0 ? 1 : 0;
    if (side != 0) Crane::firstMove(1);
}

int AI_Crane::sideToMove() const {
    return Crane::sideToMove();
}

void AI_Crane::logBoard() {
    QLOG("side to move: %d \n %s", Crane::sideToMove(), Crane::logBoard().c_str());
}

std::string AI_Crane::getInfo() {
    return "Crane engine of Quorlin\nhttps://quorlin.example.org/";
}

// The adapter is owned through shared pointers, which release it; deleting it here would
// free it twice.
void AI_Crane::destroy() {}

void AI_Crane::initEngine(int level) {
    // Level 0 stands for no choice and plays as level 5.
    setDifficultyLevel(level == 0 ? 5 : level);
    Crane::set_search_time(60);
}

// Returns 0 when a position was set up and 1 when the FEN is refused, in which case the engine
// keeps the position it had.
int AI_Crane::initGame(const std::string& fen, const std::vector<std::string>& /*moves*/, int side) {
    if (fen.empty()) {
        Crane::init_game(nullptr, side == 1 ? 'b' : 'w');
        return 0;
    }
    uint8_t board[90];
    char sideLetter = 'w';
    if (!fenToBoard(fen, board, sideLetter)) {
        QLOG("AI_Crane refuses FEN %s", fen.c_str());
        return 1;
    }
    // Black moves first if either source says so: side 1 overrides a 'w' in the FEN, but side 0
    // does not override a 'b'.
    Crane::init_game(board, (sideLetter == 'b' || side == 1) ? 'b' : 'w');
    return 0;
}

std::string AI_Crane::generateMove() {
    return Notation::moveTextOfDigits(Crane::generate_move());
}

void AI_Crane::onHumanMove(const std::string& move) {
    Crane::on_human_move(move);
}

void AI_Crane::onHumanUnMove() {
    Crane::on_human_un_move();
}

int AI_Crane::setDifficultyLevel(int level) {
    Crane::init_engine(Notation::levelDepth(level));
    return 0;
}

// After a false result the board may be partly filled and must not be used.
bool AI_Crane::fenToBoard(const std::string& fen, uint8_t board[90], char& sideLetter) {
    std::memset(board, 0, 90);
    int counts[2][7] = {};
    int rank = 0;
    int file = 0;
    sideLetter = 'w';
    for (size_t i = 0; i < fen.size(); ++i) {
        const char c = fen[i];
        // The first space ends the board part; a space at the very end leaves the side at 'w'.
        if (c == ' ') {
            if (i + 1 < fen.size()) sideLetter = fen[i + 1];
            return true;
        }
        if (c == '/') {
            ++rank;
            file = 0;
        } else if (c >= '1' && c <= '9') {
            file += c - '0';
        } else {
            const int piece = pieceOfLetter(c);
            // Bounds are tested only when a piece is placed, since a finished rank rightly leaves
            // file at 9.
            if (piece < 0 || rank > 9 || file > 8) return false;
            // For 'r', 20 >> 4 gives side 1 and 20 & 7 gives kind 4, the rook.
            const int side = piece >> 4;
            const int kind = piece & 7;
            if (++counts[side][kind] > kKindCapacity[kind]) return false;
            board[rank * 9 + file] = static_cast<uint8_t>(piece);
            ++file;
        }
    }
    return true;
}
