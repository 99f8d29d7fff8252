/*
 * Holds the engine's single position and connects it with the search, the book and the game
 * records. Moves arrive and leave as digit text, are turned into mailbox squares, and are made
 * through PlayGameMove whether they come from the search or from the human. The settings functions
 * only write g_settings, which init_game leaves unchanged.
 */
#include "Classes/Game/Logic/AI/AI_Crane/Crane.h"

#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneSearch.h"
#include "Classes/Game/Logic/AI/AI_Crane/GameRecords.h"
#include "Classes/Game/Logic/AI/AI_Crane/PositionStruct.h"

#include <cstdlib>
#include <ctime>

namespace Crane {

namespace {

PositionStruct g_position;
// Sets up the start position during static initialization, so functions called before init_game
// already find a usable one. It must stay below g_position, which has to be constructed first.
const bool g_positionReady = [] {
    InitZobrist();
    g_position.Startup(nullptr);
    return true;
}();

// The caller guarantees that text[i] exists. A digit above the limit is still written to value, so
// value counts only when the result is true.
bool digitAt(const std::string& text, size_t i, int limit, int& value) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = text[i] - '0';
    return value <= limit;
}

} // namespace

void init_engine(int depth) {
    if (depth <= 63) g_settings.maxDepth = depth;
}

void set_search_time(int seconds) {
    g_settings.searchTime = seconds;
    // Clears the millisecond limit so that the seconds apply again: after set_search_time_ms(500),
    // set_search_time(60) restores 60 seconds.
    g_settings.timeLimitMs = 0;
}

void set_search_time_ms(int milliseconds) {
    g_settings.timeLimitMs = milliseconds > 0 ? milliseconds : 0;
}

void set_use_book(bool useBook) {
    g_settings.useBook = useBook;
}

int max_depth() {
    return g_settings.maxDepth;
}

void init_game(const uint8_t* board, char sideLetter) {
    (void)g_positionReady;
    srand48(static_cast<long>(std::time(nullptr)));
    InitZobrist();
    LoadBook();
    ResetGameRecords();
    g_position.Startup(board);
    // Has to follow Startup, because firstMove turns the side and edits the newest record of the
    // new position.
    if (sideLetter == 'b') firstMove(1);
}

void stop_search() {
    RequestStop();
}

std::string generate_move() {
    const int mv = SearchMain(g_position);
    // Move 0 means that the search found nothing to play.
    if (mv == 0 || !PlayGameMove(g_position, mv)) return std::string();
    const int from = moveFrom(mv);
    const int to = moveTo(mv);
    std::string text(4, '0');
    // One digit per coordinate is enough, as files end at 8 and rows at 9: a move from square 0xA4
    // to 0xA7 reads "1747".
    text[0] = static_cast<char>('0' + fileOf(from));
    text[1] = static_cast<char>('0' + rowOf(from));
    text[2] = static_cast<char>('0' + fileOf(to));
    text[3] = static_cast<char>('0' + rowOf(to));
    return text;
}

bool on_human_move(const std::string& text) {
    // Characters after the fourth are ignored.
    if (text.size() < 4) return false;
    int f0, r0, f1, r1;
    if (!digitAt(text, 0, 8, f0) || !digitAt(text, 1, 9, r0) || !digitAt(text, 2, 8, f1) ||
        !digitAt(text, 3, 9, r1))
        return false;
    return PlayGameMove(g_position, makeMove(squareOf(f0, r0), squareOf(f1, r1)));
}

bool on_human_un_move() {
    return TakeBackGameMove(g_position);
}

void firstMove(int side) {
    if (side != 1) return;
    g_position.ChangeSide();
    // The newest record tells whether the side to move is in check: it changed sides.
    MoveRecord& top = g_position.moveRecords[g_position.moveCount - 1];
    top.givesCheck = static_cast<uint8_t>(g_position.Checked());
    // When the newest record is also the only one, its stored key is renewed to match the position
    // after the side change.
    if (g_position.moveCount == 1) top.keyBefore = g_position.zobrist.key;
}

int sideToMove() {
    return g_position.side;
}

std::string logBoard() {
    return g_position.logBoard();
}

const PositionStruct& position() {
    return g_position;
}

uint64_t searched_nodes() {
    return SearchedNodes();
}

int completed_depth() {
    return CompletedDepth();
}

int last_score() {
    return LastScore();
}

} // namespace Crane
