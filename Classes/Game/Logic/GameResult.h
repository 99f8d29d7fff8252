#pragma once
// How a game stands: still being played, or won by a side or drawn, and why (by the
// rules, or a clock that ran out, a side that resigned or a draw agreed, which only the
// room gives). Its text is one line for people and tools: "ongoing", "red wins:
// checkmate", "black wins: perpetual check", "draw: repetition", "draw: material",
// "draw: move limit".
#include <string>

struct GameResult {
    enum class Outcome { Ongoing, RedWins, BlackWins, Draw };
    enum class Reason {
        None,
        Checkmate,      // the side to move is in check and has no legal move
        Stalemate,      // the side to move is not in check and has no legal move (it loses)
        PerpetualCheck, // a third repetition in which only the loser gave check with every move
        Repetition,     // a third repetition otherwise
        Material,       // neither side has a piece that can give check
        MoveLimit,      // fifty plies without a capture or a check
        Time,           // the loser's clock ran out
        Resignation,    // the loser resigned
        Agreement,      // a draw offered and taken
    };

    Outcome outcome = Outcome::Ongoing;
    Reason reason = Reason::None;

    static GameResult ongoing() { return {}; }
    // The side (0 red, 1 black) wins for the reason.
    static GameResult win(int side, Reason why);
    static GameResult draw(Reason why) { return {Outcome::Draw, why}; }

    bool isOver() const { return outcome != Outcome::Ongoing; }
    // The winning side, 0 red or 1 black; -1 for a draw or a game still being played.
    int winner() const;
    std::string text() const;

    bool operator==(const GameResult&) const = default;
};
