/*
 * Takes a snapshot of the results: of copies the counters from the user record and asks
 * SetPositionProgress about each position, so later games do not change it.
 */
#include "Classes/Engine/User/PlayStatistics.h"

#include "Classes/Engine/User/SetPositionProgress.h"

#include <algorithm>

// The clamp keeps a bar within its length. With 3 wins and 1 loss, share(3) is 0.75.
double PlayStatistics::Row::share(int64_t count) const {
    const int64_t all = games();
    return all > 0 ? static_cast<double>(std::clamp<int64_t>(count, 0, all)) / static_cast<double>(all) : 0.0;
}

PlayStatistics PlayStatistics::of(UserInfo& user) {
    PlayStatistics stats;
    for (int i = 0; i < UserInfo::kBossCount; ++i)
        stats.bosses[i] = {user.bossResults[i].win, user.bossResults[i].lose, user.bossResults[i].draw};
    stats.total = {user.totalWin, user.totalLose, user.totalDraw};
    stats.twoPlayer = user.twoPlayerResults;
    const SetPositionProgress progress(user);
    for (int position = 1; position <= UserInfo::kLastLevel; ++position) {
        const SetPositionProgress::State state = progress.state(position);
        // A position solved with help raises both counters.
        stats.setPositionsSolved += state != SetPositionProgress::State::Unsolved ? 1 : 0;
        stats.setPositionsSolvedWithHelp += state == SetPositionProgress::State::SolvedWithHelp ? 1 : 0;
    }
    return stats;
}
