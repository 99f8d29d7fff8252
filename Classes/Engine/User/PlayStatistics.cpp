#include "Classes/Engine/User/PlayStatistics.h"

#include <algorithm>

double PlayStatistics::Row::share(int64_t count) const {
    const int64_t all = games();
    return all > 0 ? static_cast<double>(std::clamp<int64_t>(count, 0, all)) / static_cast<double>(all) : 0.0;
}

PlayStatistics PlayStatistics::of(const UserInfo& user) {
    PlayStatistics stats;
    for (int i = 0; i < UserInfo::kBossCount; ++i)
        stats.bosses[i] = {user.bossResults[i].win, user.bossResults[i].lose, user.bossResults[i].draw};
    stats.total = {user.totalWin, user.totalLose, user.totalDraw};
    stats.twoPlayer = user.twoPlayerResults;
    stats.setPositionsSolved = std::clamp(user.levelGame - 1, 0, UserInfo::kLastLevel - 1);
    return stats;
}
