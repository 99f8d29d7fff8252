#pragma once
// The player's progress through the set positions, over the user record: `levelGame` is
// the next position to solve (every one before it solved, as records have always said),
// and `setPositionMarks` holds one character per position from the first, '1' solved,
// '2' solved with help (a hint was used), anything else not marked. A position solved by
// a record without marks counts as solved.
#include <string>

class UserInfo;

class SetPositionProgress {
public:
    enum class State { Unsolved, Solved, SolvedWithHelp };

    explicit SetPositionProgress(UserInfo& user) : user_(user) {}

    // Positions 1 to UserInfo::kLastLevel; Unsolved outside them.
    State state(int position) const;
    // The next position to solve, 1 to the last (the last also once all are solved).
    int next() const;
    // A position the player may open: a solved one, or the next.
    bool playable(int position) const;
    // A win of `position`: marks it (a win without help is kept over one with help, never
    // the other way), moves the next position on when it was the next, and saves. Ignored
    // for a position that is not playable.
    void solved(int position, bool withHelp);

private:
    char mark(int position) const;

    UserInfo& user_;
};
