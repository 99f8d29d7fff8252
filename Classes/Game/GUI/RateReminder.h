#pragma once
// When the game asks the player to rate it, on leaving the game room: only until the
// player has rated, at most once every three days (the date the rate dialog last showed,
// "dd-mm-yyyy" in the user record), and never over another dialog.
#include <string>

class RateReminder {
public:
    static constexpr int kDaysBetween = 3;

    // Whether `lastShown` ("dd-mm-yyyy", "" for never, anything unreadable counts as
    // never) is at least kDaysBetween days before `today` (same form).
    static bool due(const std::string& lastShown, const std::string& today);
    // Whether the player has not rated and the question is due since it last showed.
    static bool dueNow();
    // dueNow(), and no dialog open on the running scene: the rate dialog may open.
    static bool mayAsk();
};
