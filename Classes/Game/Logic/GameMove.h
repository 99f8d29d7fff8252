#pragma once
// One move: snapshots of its origin and target points taken when the move was built,
// so `from` names the moving piece and `to` the captured one (-1 when none), the flag
// telling whether the move left the opponent's king attacked, and the board's quiet-ply
// count before the move (-1 until the move is made), which taking it back restores.
#include "Classes/Game/Logic/Cell.h"

#include <cstdint>
#include <memory>
#include <string>

class GameMove {
public:
    // An empty move: no cells, no check.
    static std::shared_ptr<GameMove> create();
    // Fresh snapshots of the two cells (a missing cell stays missing).
    static std::shared_ptr<GameMove> create(const std::shared_ptr<Cell>& from,
                                            const std::shared_ptr<Cell>& to);
    // A copy: fresh snapshots of the move's cells and the same check flag.
    static std::shared_ptr<GameMove> create(const std::shared_ptr<GameMove>& move);
    std::shared_ptr<GameMove> clone() const;

    const std::shared_ptr<Cell>& from() const { return from_; }
    const std::shared_ptr<Cell>& to() const { return to_; }
    void setFrom(const std::shared_ptr<Cell>& cell) { from_ = cell; }
    void setTo(const std::shared_ptr<Cell>& cell) { to_ = cell; }

    bool isCheckMate() const { return checkMate_; }
    void setCheckMate(bool flag) { checkMate_ = flag; }
    int32_t quietPliesBefore() const { return quietPliesBefore_; }
    void setQuietPliesBefore(int32_t plies) { quietPliesBefore_ = plies; }

    // Both cells present, origin not empty, and the two cells' sides differ.
    bool validMove() const;
    static bool validMove(const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to);

    // "{Move: From: <from> to: <to>}".
    std::string toStr() const;

    // Both moves have both cells and their origin and target cells are equal.
    bool operator==(const std::shared_ptr<GameMove>& other) const;

private:
    static std::shared_ptr<Cell> snapshot(const std::shared_ptr<Cell>& cell);

    std::shared_ptr<Cell> from_;
    std::shared_ptr<Cell> to_;
    bool checkMate_ = false;
    int32_t quietPliesBefore_ = -1;
};

bool operator==(const std::shared_ptr<GameMove>& a, const std::shared_ptr<GameMove>& b);
bool operator!=(const std::shared_ptr<GameMove>& a, const std::shared_ptr<GameMove>& b);
