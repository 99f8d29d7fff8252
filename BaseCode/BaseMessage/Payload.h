#pragma once
// The data a game or screen action carries: nothing, or the one small struct of its kind.
// Plain values only (points 0 to 89, piece indices 0 to 31, -1 for none), so the queue
// needs no game header; a receiver reads its kind with std::get_if, and a payload of a
// kind not listed here does not compile.
#include <string>
#include <variant>
#include <vector>

// A tapped point of the board (SELECT_CHESS).
struct CellPayload {
    int cell = -1;
};

// The move the engine answered, as text ("h2e2"; COMPUTER_MOVE).
struct EngineMovePayload {
    std::string move;
};

// A move as the screen shows it: its points and the pieces on them before it (the
// mover, and the piece it captured or -1; SCREEN_HUMAN_MOVE, SCREEN_COMPUTER_MOVE).
struct MovePayload {
    int from = -1;
    int to = -1;
    int piece = -1;
    int captured = -1;
};

// Why a move was refused (SCREEN_WRONG_MOVE; LogicGame::Refusal).
struct RefusalPayload {
    int reason = 0;
};

// A take back (SCREEN_UNDO): the moves taken back (newest first), and the newest moves
// still played afterwards (newest first, none to two).
struct TakeBackPayload {
    std::vector<MovePayload> undone;
    std::vector<MovePayload> last;
};

using Payload = std::variant<std::monostate, CellPayload, EngineMovePayload, MovePayload, RefusalPayload,
                             TakeBackPayload>;
