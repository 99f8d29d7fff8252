// Every picture the game room shows once a game is set up is in the loading screen's list:
// against each boss, in a game of two players (the sides' generals) and in a set position.
#include "tests/support/FlowHarness.h"
#include "tests/support/ShownPictures.h"

#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RoomPictures, EveryPictureOfTheRoomInEachKindOfGameIsPreloaded) {
    struct Case {
        const char* name;
        int gameType;
        int boss;
        bool twoPlayers;
    };
    const Case cases[] = {{"the first boss", 0, 0, false},
                          {"the last boss", 0, 5, false},
                          {"two players", 0, 0, true},
                          {"a set position", 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowHarness h;
        h.startFirst = false;
        g_userInfo->bossIndex = c.boss;
        g_logic->chooseTwoPlayers(c.twoPlayers);
        h.join(c.gameType);
        ASSERT_NE(h.screen, nullptr);
        EXPECT_EQ(testsupport::notPreloaded(*h.screen), "");
    }
}

} // namespace
