/*
 * Combines the levelGame counter and the mark string of the user record into one answer per
 * position. The queries build on state and next; solved is the one method that writes, and it ends
 * in a UserInfo call that saves.
 */
#include "Classes/Engine/User/SetPositionProgress.h"

#include "Classes/Engine/User/UserInfo.h"

#include <algorithm>

namespace {

constexpr char kSolved = '1';
constexpr char kWithHelp = '2';
constexpr char kNone = '0';

} // namespace

char SetPositionProgress::mark(int position) const {
    const std::string& marks = user_.setPositionMarks;
    if (position < 1 || static_cast<size_t>(position) > marks.size()) return kNone;
    const char c = marks[static_cast<size_t>(position - 1)];
    return c == kSolved || c == kWithHelp ? c : kNone;
}

// A help mark outranks the counter: with levelGame 5, position 3 is Solved when unmarked but
// SolvedWithHelp when marked '2'.
SetPositionProgress::State SetPositionProgress::state(int position) const {
    if (position < 1 || position > UserInfo::kLastLevel) return State::Unsolved;
    const char c = mark(position);
    if (c == kWithHelp) return State::SolvedWithHelp;
    if (c == kSolved || position < user_.levelGame) return State::Solved;
    return State::Unsolved;
}

int SetPositionProgress::next() const {
    return std::clamp(user_.levelGame, 1, UserInfo::kLastLevel);
}

bool SetPositionProgress::playable(int position) const {
    return position == next() || state(position) != State::Unsolved;
}

void SetPositionProgress::solved(int position, bool withHelp) {
    if (!playable(position)) return;
    // Read before the marks change, so an earlier win without help is not lost.
    const bool solvedWithoutHelp = state(position) == State::Solved;
    std::string& marks = user_.setPositionMarks;
    marks.resize(UserInfo::kLastLevel, kNone);
    for (char& c : marks)
        if (c != kSolved && c != kWithHelp) c = kNone;
    marks[static_cast<size_t>(position - 1)] = solvedWithoutHelp || !withHelp ? kSolved : kWithHelp;
    // incMatch2 saves by itself, but at the last level it returns without saving, hence the other
    // branch.
    if (position == user_.levelGame && user_.levelGame < UserInfo::kLastLevel)
        user_.incMatch2();
    else
        user_.saveUserData();
}
