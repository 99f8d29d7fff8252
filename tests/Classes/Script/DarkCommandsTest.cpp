// The script commands on the dark-chess screen (move, wait-turn, fen), through the game
// program itself, headless: a kept game one move from mate is opened from the lobby and
// played to its result, which the user record counts.
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"

#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/DarkRecord.h"
#include "Platform/Files/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Red's rooks on a8 and b7 against the black general on d9: b7b9 mates.
const char* const kMateInOne = "3k5/R8/1R7/9/9/9/9/9/9/5K3 r AAEEHHCCPPPPPaaeehhrrccppppp 0";

// The lobby's third mode, the kept game, a turn, the position and the mate.
const char* const kScript = R"(wait-layer 4
wait 0.5
tap imgCoUp
wait-layer 7
wait 0.5
wait-turn
fen
move b7b9
wait-turn
quit
)";

TEST(DarkCommands, AKeptGameIsOpenedFromTheLobbyAndPlayedToItsResult) {
    testsupport::TempDir data;
    {
        platform::SettingsStore store(data.file(platform::SettingsStore::kFileName));
        UserInfo user(store);
        user.languageGame = 1;
        DarkPosition position;
        std::string error;
        ASSERT_TRUE(position.readFEN(kMateInOne, error)) << error;
        DarkGame game;
        ASSERT_TRUE(game.setUp(position, DarkDeal()));
        user.darkGame = DarkRecord::write(game);
        user.darkStrength = 2;
        ASSERT_TRUE(user.saveUserData());
    }
    data.write("script.txt", kScript);
    const testsupport::ToolResult r = testsupport::runTool(
        QUORLIN_GAME_PATH, {"--headless", "--data-dir", data.path(), "--script", data.file("script.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string("turn\n") + kMateInOne + "\nwon\n") << r.err;

    platform::SettingsStore store(data.file(platform::SettingsStore::kFileName));
    UserInfo user(store);
    user.setLocalData();
    EXPECT_EQ(user.darkResults[1].win, 1);
    EXPECT_TRUE(user.darkGame.empty()) << "an ended game is not kept";
}

} // namespace
