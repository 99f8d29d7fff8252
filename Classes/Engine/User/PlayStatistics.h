#pragma once
// What the statistics show, taken from the user record: the wins, losses and draws
// against each boss and in total (the games against the bosses), the two-player games
// apart, and the set positions solved.
#include "Classes/Engine/User/UserInfo.h"

#include <array>
#include <cstdint>

struct PlayStatistics {
    struct Row {
        int64_t win = 0;
        int64_t lose = 0;
        int64_t draw = 0;
        int64_t games() const { return win + lose + draw; }
        // The part of the row's games (0 to 1) that `count` is, for a bar; 0 without games.
        double share(int64_t count) const;
    };

    // The record is only read (the set-position progress is read through its own class,
    // which takes the record to change it).
    static PlayStatistics of(UserInfo& user);

    std::array<Row, UserInfo::kBossCount> bosses{};
    Row total;
    UserInfo::TwoPlayerResult twoPlayer;
    // Set positions solved, and of them those solved with help (a hint).
    int32_t setPositionsSolved = 0;
    int32_t setPositionsSolvedWithHelp = 0;
};
