// Set-position progress over the user record: a record written by an earlier build (the
// fixture, three positions won through the game) reads the same and keeps its positions
// solved; wins with and without help are marked, kept across a reload, and never lose a
// better mark; only playable positions count.
#include "Classes/Engine/User/SetPositionProgress.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using platform::SettingsStore;
using State = SetPositionProgress::State;

namespace {

class SetPositionProgressTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }

    // The fixture's settings file as this player's store, and the record read from it.
    std::unique_ptr<UserInfo> fromFixture() {
        const std::string file = testsupport::fixture("user/three-set-positions-solved.json");
        EXPECT_FALSE(file.empty());
        dir.write("settings.json", file);
        store = std::make_unique<SettingsStore>(dir.file("settings.json"));
        auto user = std::make_unique<UserInfo>(*store);
        user->setLocalData();
        return user;
    }
    std::unique_ptr<UserInfo> reload() {
        reloadedStore = std::make_unique<SettingsStore>(dir.file("settings.json"));
        auto user = std::make_unique<UserInfo>(*reloadedStore);
        user->setLocalData();
        return user;
    }
    std::vector<State> states(UserInfo& user, int last = 6) {
        SetPositionProgress progress(user);
        std::vector<State> out;
        for (int p = 1; p <= last; ++p)
            out.push_back(progress.state(p));
        return out;
    }

    testsupport::TempDir dir;
    std::unique_ptr<SettingsStore> store, reloadedStore;
};

const State U = State::Unsolved, S = State::Solved, H = State::SolvedWithHelp;

} // namespace

TEST_F(SetPositionProgressTest, AnEarlierBuildsRecordReadsTheSameWithItsPositionsSolved) {
    auto user = fromFixture();
    const std::string written = store->getString(UserInfo::kStoreKey, "");
    ASSERT_FALSE(written.empty());
    // Nothing lost: every member the earlier build wrote is written back with its value.
    rapidjson::Document before, after;
    before.Parse(written.c_str());
    const std::string again = user->toJson();
    after.Parse(again.c_str());
    ASSERT_TRUE(before.IsObject() && after.IsObject());
    for (const auto& member : before.GetObject()) {
        const auto it = after.FindMember(member.name);
        ASSERT_NE(it, after.MemberEnd()) << member.name.GetString();
        EXPECT_TRUE(it->value == member.value) << member.name.GetString();
    }
    EXPECT_EQ(user->levelGame, 4);
    SetPositionProgress progress(*user);
    EXPECT_EQ(states(*user), (std::vector<State>{S, S, S, U, U, U}));
    EXPECT_EQ(progress.next(), 4);
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(progress.playable(p), p <= 4) << p;
    EXPECT_FALSE(progress.playable(0));
    EXPECT_FALSE(progress.playable(121));
}

TEST_F(SetPositionProgressTest, WinsAreMarkedKeptAcrossAReloadAndReadAsBeforeByLevelGame) {
    auto user = fromFixture();
    SetPositionProgress progress(*user);
    progress.solved(4, true);  // the next, after a hint
    progress.solved(2, true);  // a replay of a solved one with help: it stays solved
    progress.solved(5, false); // the next again
    auto again = reload();
    EXPECT_EQ(states(*again), (std::vector<State>{S, S, S, H, S, U}));
    EXPECT_EQ(again->levelGame, 6); // what an earlier build reads: five solved
    EXPECT_EQ(SetPositionProgress(*again).next(), 6);
    EXPECT_EQ(again->toJson(), user->toJson());

    // A win without help replaces "with help"; not the other way.
    SetPositionProgress(*again).solved(4, false);
    SetPositionProgress(*again).solved(4, true);
    EXPECT_EQ(states(*reload()), (std::vector<State>{S, S, S, S, S, U}));
}

TEST_F(SetPositionProgressTest, OnlyPlayablePositionsCountAndTheLastIsMarkedSolved) {
    struct Case {
        const char* what;
        int levelGame;
        std::string marks;
        int won;
        bool withHelp;
        int levelAfter;
        State wonState;
    };
    const Case cases[] = {
        {"a position beyond the next", 4, "", 9, false, 4, U},
        {"a position outside the list", 4, "", 121, false, 4, U},
        {"the last, which has no next", 120, "", 120, true, 120, H},
        {"a record pointing past the list", 121, "", 120, false, 121, S},
        {"marks of another length and stray letters", 3, "x2z1", 3, false, 4, S},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto user = fromFixture();
        user->levelGame = c.levelGame;
        user->setPositionMarks = c.marks;
        user->saveUserData();
        SetPositionProgress(*user).solved(c.won, c.withHelp);
        auto again = reload();
        EXPECT_EQ(again->levelGame, c.levelAfter);
        EXPECT_EQ(SetPositionProgress(*again).state(c.won), c.wonState);
    }
    // Stray marks read as not marked; '2' reads as with help.
    auto user = fromFixture();
    user->setPositionMarks = "x2z1";
    user->levelGame = 1;
    EXPECT_EQ(states(*user, 5), (std::vector<State>{U, H, U, S, U}));
}
