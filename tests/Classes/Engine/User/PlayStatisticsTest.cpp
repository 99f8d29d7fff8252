// The statistics taken from the user record: each boss, the total, the two-player games
// apart, the set positions solved, and the parts of a row's games its bars show.
#include "Classes/Engine/User/PlayStatistics.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class PlayStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    testsupport::TempDir dir;
    platform::SettingsStore store{dir.file("settings.json")};
};

} // namespace

TEST_F(PlayStatisticsTest, RowsComeFromTheRecordAndTwoPlayerGamesStayApart) {
    UserInfo user(store);
    user.incMatch(0, 1);
    user.incMatch(0, -1);
    user.incMatch(2, 0);
    user.incMatch(5, 1);
    user.incTwoPlayerMatch(1);
    user.incTwoPlayerMatch(-1);
    const PlayStatistics stats = PlayStatistics::of(user);
    EXPECT_EQ(stats.bosses[0].win, 1);
    EXPECT_EQ(stats.bosses[0].lose, 1);
    EXPECT_EQ(stats.bosses[2].draw, 1);
    EXPECT_EQ(stats.bosses[5].win, 1);
    EXPECT_EQ(stats.bosses[1].games(), 0);
    EXPECT_EQ(stats.total.win, 2);
    EXPECT_EQ(stats.total.lose, 1);
    EXPECT_EQ(stats.total.draw, 1);
    EXPECT_EQ(stats.twoPlayer.blackWin, 1);
    EXPECT_EQ(stats.twoPlayer.draw, 1);
    EXPECT_EQ(stats.twoPlayer.redWin, 0);
}

TEST_F(PlayStatisticsTest, SetPositionsSolvedAreThoseBeforeTheNextOneAndThoseMarked) {
    struct Case {
        int level;
        std::string marks;
        int solved;
        int withHelp;
    };
    const Case cases[] = {
        {1, "", 0, 0},    {2, "", 1, 0},     {120, "", 119, 0},
        {3, "112", 3, 1}, {1, "0020", 1, 1}, {120, std::string(120, '1'), 120, 0},
    };
    for (const Case& c : cases) {
        UserInfo user(store);
        user.levelGame = c.level;
        user.setPositionMarks = c.marks;
        const PlayStatistics stats = PlayStatistics::of(user);
        EXPECT_EQ(stats.setPositionsSolved, c.solved) << c.level << " " << c.marks;
        EXPECT_EQ(stats.setPositionsSolvedWithHelp, c.withHelp) << c.level << " " << c.marks;
    }
}

TEST_F(PlayStatisticsTest, ABarIsItsCountsPartOfTheRowsGames) {
    const PlayStatistics::Row row{3, 1, 0};
    EXPECT_DOUBLE_EQ(row.share(row.win), 0.75);
    EXPECT_DOUBLE_EQ(row.share(row.lose), 0.25);
    EXPECT_DOUBLE_EQ(row.share(row.draw), 0.0);
    EXPECT_DOUBLE_EQ(PlayStatistics::Row{}.share(0), 0.0); // no games: no bar
    // A stored count that does not fit the row (a record edited by hand) stays inside it.
    EXPECT_DOUBLE_EQ(row.share(9), 1.0);
    EXPECT_DOUBLE_EQ(row.share(-2), 0.0);
}
