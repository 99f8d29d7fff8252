#pragma once
// The position of the game being played and the rules of xiangqi: the start position,
// legal move generation (kings may not face each other on an open file), making and
// taking back moves, the attack test, the draw rule, and FEN reading and writing.
#include "Classes/Game/Logic/Cell.h"
#include "Classes/Game/Logic/GameMove.h"
#include "Classes/Game/Logic/History.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class GameRule {
public:
    using MoveList = std::vector<std::shared_ptr<GameMove>>;

    GameRule();
    // The cells are shared objects; a copy would share them and change both boards.
    GameRule(const GameRule&) = delete;
    GameRule& operator=(const GameRule&) = delete;
    static std::shared_ptr<GameRule> create();

    // The standard start position; history, generated moves and quiet plies cleared.
    void resetGameBoard();

    // The shared cell of a point; null outside 0 to 89.
    std::shared_ptr<Cell> getCell(int cellId) const;
    std::shared_ptr<History> getHistory() const { return history_; }
    const MoveList& getGeneratedMoves() const { return generatedMoves_; }
    int getQuietPlies() const { return quietPlies_; }
    // Pieces of a side (0, 1) and kind (0 to 6) on the board; 0 for other arguments.
    int getPieceCount(int side, int kind) const;

    // The legal moves of `side` in generation order (also kept as the generated moves).
    MoveList GenMove(int side);
    // Whether the piece on `fromId` moves to `toId` by its own rules, its king's safety
    // aside (the generals facing each other, or a check left, make such a move illegal).
    bool reaches(int fromId, int toId) const;
    // A move of the two cells when it is legal, else an empty move.
    std::shared_ptr<GameMove> genPush(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to);
    // True when the move is legal: it does not leave the mover's own king attacked.
    bool moveInvalid(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to);
    // The trial move of the legality test (pushed on the history) and its take-back.
    void makeMove(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to);
    void unMakeMove();

    // True when `side`'s king is attacked; it does not test for mate.
    bool isCheckMate(int side) const;
    // True when the point is attacked by the pieces of the side other than `side`.
    bool checkAttach(int cellId, int side) const;
    // The cell id of `side`'s king (the last palace point when there is none).
    int getPosKing(int side) const;

    // Makes a move of the game; returns the captured piece index, -1 when none.
    int move(const std::shared_ptr<GameMove>& m);
    // Takes the newest move back and returns it, with the quiet-ply count it had
    // before; null when the history is empty.
    std::shared_ptr<GameMove> undo();
    // Only kings, advisors and elephants left, or exactly 50 quiet plies.
    bool canDraw() const;

    // Sets the position from a FEN text and returns the side to move. A text the
    // board cannot hold (fewer than eleven fields, a rank wider than nine columns,
    // more pieces of a kind than their indices allow, a missing king, an overlong
    // text) is refused with a log line: the result is -1 and the board is unchanged.
    int readFEN(const std::string& text);
    // Why the position, with `sideToMove` to move, cannot be played, or empty when it
    // can: the side to move could take the other general (the generals face each other
    // on an open file, or the other general is in check). Positions from outside (saved
    // games, typed FEN) are checked with it after readFEN.
    std::string positionProblem(int sideToMove) const;
    // The board part of a FEN text (no side field).
    std::string writeFEN() const;

private:
    // Which candidate moves of a side need the full legality test: with its king safe
    // before the move, only a move that can open a line or a horse's leg onto it.
    struct KingWatch {
        int king = 0;
        bool testAll = true;
        bool mayExpose(int from, int to) const;
    };
    KingWatch watchKing(int side) const;

    int indexAt(int cellId) const { return points_[cellId].getIndex(); }
    bool isLegal(int fromId, int toId);
    // Calls visit(from, to) for every move of `side` by its pieces' rules, in generation
    // order, before the legality test.
    template <class Visit> void forEachMove(int side, Visit visit) const;
    void adjustCount(int index, int delta);

    std::vector<std::shared_ptr<Cell>> cells_;
    const Cell* points_ = nullptr; // the cells of cells_, in cell id order
    MoveList generatedMoves_;
    std::shared_ptr<History> history_;
    int32_t quietPlies_ = 0;
    std::array<std::array<int32_t, 7>, 2> pieceCount_{};
};
