/*
 * Checks how the player's record moves between memory and the settings store, where it is one JSON
 * text under UserInfo::kStoreKey. A UserInfo starts with defaults, setLocalData reads the stored
 * text into it, and saveUserData and the counting methods write it back. To see what was really
 * kept, many tests load a second UserInfo from the same store, or open a second store on the same
 * file. The later tests put whole settings files from the fixtures or damaged texts in place, and
 * check that unknown members survive, that unreadable records are copied aside first, and that a
 * killed process leaves a whole record.
 */
#include "Classes/Engine/User/UserInfo.h"
#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::SettingsStore;

namespace {

class UserInfoTest : public ::testing::Test {
protected:
    // Many tests load damaged records on purpose, so the log is muted for the length of each test
    // and turned on again for the next.
    void SetUp() override { Log::setMuted(true); }
    void TearDown() override { Log::setMuted(false); }
    std::string stored() const { return store.getString(UserInfo::kStoreKey, ""); }

    // The folder is declared before the store because members are built in this order: the store's
    // path comes from the folder, and the folder outlives the store.
    testsupport::TempDir dir;
    SettingsStore store{dir.file("settings.json")};
};

// The adjacent literals join into one string without line breaks, and the tests compare it whole,
// so member order and spacing count. The colour, two-player and board-turning members are not in
// it, as they are written only once they differ from their defaults.
const char* const kDefaultRecord =
    R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"bossLevel":-1,"levelGame":1,"languageGame":-1,)"
    R"("totalMatch":0,"totalWin":0,"totalLose":0,"totalDraw":0,"rateApp":0,"localDate":"",)"
    R"("InfoBossLevel":[{"WinBoss":0,"LoseBoss":0,"DrawBoss":0},{"WinBoss":0,"LoseBoss":0,"DrawBoss":0},)"
    R"({"WinBoss":0,"LoseBoss":0,"DrawBoss":0},{"WinBoss":0,"LoseBoss":0,"DrawBoss":0},)"
    R"({"WinBoss":0,"LoseBoss":0,"DrawBoss":0},{"WinBoss":0,"LoseBoss":0,"DrawBoss":0}],)"
    R"("fenGame":["","","","","",""],"fenCoThe":""})";

} // namespace

TEST_F(UserInfoTest, TheDefaultRecordIsCompactJsonWithTheMembersInOrder) {
    UserInfo user(store);
    EXPECT_EQ(user.toJson(), kDefaultRecord);
    user.saveUserData();
    EXPECT_EQ(stored(), kDefaultRecord);
}

TEST_F(UserInfoTest, EveryStoredFieldSurvivesTheRoundTripAndRunFieldsDoNot) {
    UserInfo user(store);
    user.enableMusic = 0;
    user.enableSound = 0;
    user.enableVibrate = 0;
    user.bossLevel = 3;
    user.levelGame = 57;
    user.languageGame = 0;
    user.totalMatch = 11;
    user.totalWin = 5;
    user.totalLose = 4;
    user.totalDraw = 2;
    user.rateApp = 1;
    user.localDate = "09-03-2026";
    for (int i = 0; i < 6; ++i) {
        // Boss i gets i + 1 wins, 10 * i losses and 100 + i draws, so boss 5 has 6, 50 and 105,
        // and a swap between bosses or between counters shows.
        user.bossResults[i] = {i + 1, 10 * i, 100 + i};
        user.fenGame[i] = "4k4/9/9/9/9/9/9/9/9/4K" + std::to_string(i) + " r";
    }
    user.saveFenCoThe("3k5/9/9/9/9/9/9/9/9/4K4 b");
    user.playerColour = PlayerColour::Alternate;
    user.twoPlayerResults = {3, 4, 5};
    user.bossIndex = 4;
    // Not compared after loading: with the Alternate colour the load picks the first move at
    // random, so either side may come back.
    user.firstMove = 1;
    user.hintsLeft = -1;
    user.hintOfferShown = 1;
    user.saveUserData();

    UserInfo loaded(store);
    loaded.setLocalData();
    // Comparing the two texts covers the written members at once; the single fields below also
    // catch a member that both texts leave out.
    EXPECT_EQ(loaded.toJson(), user.toJson());
    EXPECT_EQ(loaded.fenCoThe(), "3k5/9/9/9/9/9/9/9/9/4K4 b");
    EXPECT_EQ(loaded.bossResults[5].draw, 105);
    EXPECT_EQ(loaded.playerColour, PlayerColour::Alternate);
    EXPECT_EQ(loaded.twoPlayerResults.blackWin, 4);
    // Fields without a key keep their defaults.
    EXPECT_EQ(loaded.bossIndex, 0);
    EXPECT_EQ(loaded.hintsLeft, 3);
    EXPECT_EQ(loaded.hintOfferShown, 0);
}

// The rule under test is that a bad member costs only itself: it keeps its default while the
// members around it are still read. Text that gives no JSON object leaves the whole record at its
// defaults.
TEST_F(UserInfoTest, LoadingTakesWhatFitsAndKeepsDefaultsForTheRest) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(const UserInfo&)> check;
    };
    const Case cases[] = {
        {"empty", "", [](const UserInfo& u) { EXPECT_EQ(u.levelGame, 1); }},
        {"not json", "{enableMusic:0", [](const UserInfo& u) { EXPECT_EQ(u.enableMusic, 1); }},
        {"not an object", "[1,2,3]", [](const UserInfo& u) { EXPECT_EQ(u.enableMusic, 1); }},
        {"missing keys", R"({"totalWin":4})",
         [](const UserInfo& u) {
             EXPECT_EQ(u.totalWin, 4);
             EXPECT_EQ(u.levelGame, 1);
             EXPECT_EQ(u.languageGame, -1);
         }},
        {"wrong types",
         R"({"totalWin":"4","levelGame":7.5,"localDate":3,"fenCoThe":[],"enableSound":0,"bossLevel":true})",
         [](const UserInfo& u) {
             // Nothing is converted: the text "4" is not the number 4, 7.5 is not rounded to a
             // level and true does not count as 1. Only enableSound, a proper whole number, is
             // taken.
             EXPECT_EQ(u.totalWin, 0);
             EXPECT_EQ(u.levelGame, 1);
             EXPECT_EQ(u.localDate, "");
             EXPECT_EQ(u.fenCoThe(), "");
             EXPECT_EQ(u.enableSound, 0);
             EXPECT_EQ(u.bossLevel, -1);
         }},
        {"counters are 64-bit", R"({"totalMatch":4294967296,"totalWin":9223372036854775807})",
         [](const UserInfo& u) {
             // 4294967296 is 2 to the power 32 and would turn into 0 in a 32-bit counter; the
             // other value is the largest that 64 signed bits hold.
             EXPECT_EQ(u.totalMatch, 4294967296);
             EXPECT_EQ(u.totalWin, INT64_MAX);
         }},
        {"whole numbers written as floats",
         R"({"totalLose":3.0,"levelGame":12e0,"InfoBossLevel":[{"DrawBoss":2.0}]})",
         [](const UserInfo& u) {
             // A number with a fraction part or exponent is accepted when its value is whole, so
             // 3.0 reads as 3 and 12e0 as 12, unlike the 7.5 above.
             EXPECT_EQ(u.totalLose, 3);
             EXPECT_EQ(u.levelGame, 12);
             EXPECT_EQ(u.bossResults[0].draw, 2);
         }},
        {"out of range",
         R"({"totalMatch":9223372036854775808,"totalWin":1e19,"levelGame":4294967296,"totalDraw":-1.5})",
         [](const UserInfo& u) {
             // 9223372036854775808 is one more than a signed 64-bit counter holds. The limit
             // depends on the field: 4294967296 is refused for the level here but was accepted for
             // totalMatch above.
             EXPECT_EQ(u.totalMatch, 0);
             EXPECT_EQ(u.totalWin, 0);
             EXPECT_EQ(u.levelGame, 1);
             EXPECT_EQ(u.totalDraw, 0);
         }},
        {"short arrays", R"({"fenGame":["a b"],"InfoBossLevel":[{"WinBoss":2}]})",
         [](const UserInfo& u) {
             EXPECT_EQ(u.fenGame[0], "a b");
             EXPECT_EQ(u.fenGame[1], "");
             EXPECT_EQ(u.bossResults[0].win, 2);
             EXPECT_EQ(u.bossResults[0].lose, 0);
             EXPECT_EQ(u.bossResults[1].win, 0);
         }},
        {"long arrays",
         R"({"fenGame":["0","1","2","3","4","5","6","7"],"InfoBossLevel":[{},{},{},{},{},{"DrawBoss":6},{"DrawBoss":7}]})",
         [](const UserInfo& u) {
             // Both arrays have six slots, 0 to 5. Further elements must neither be written past
             // the end nor replace the last slot, so boss 5 keeps its 6 and not the 7 that
             // follows.
             EXPECT_EQ(u.fenGame[5], "5");
             EXPECT_EQ(u.bossResults[5].draw, 6);
         }},
        {"elements of the wrong type",
         R"({"fenGame":[1,"x",null],"InfoBossLevel":[3,{"WinBoss":"x","LoseBoss":9}]})",
         [](const UserInfo& u) {
             // An element of the wrong type still takes up its place: "x" stays in slot 1 and does
             // not move down to slot 0. Within one boss, the bad WinBoss does not stop LoseBoss
             // from being read.
             EXPECT_EQ(u.fenGame[0], "");
             EXPECT_EQ(u.fenGame[1], "x");
             EXPECT_EQ(u.bossResults[0].win, 0);
             EXPECT_EQ(u.bossResults[1].win, 0);
             EXPECT_EQ(u.bossResults[1].lose, 9);
         }},
        {"not a colour", R"({"playerColour":3,"TwoPlayer":[1,2,3]})",
         [](const UserInfo& u) {
             // The colours are stored as 0, 1 and 2, so 3 falls back to red, and an array where an
             // object is expected counts nothing.
             EXPECT_EQ(u.playerColour, PlayerColour::Red);
             EXPECT_EQ(u.twoPlayerResults.redWin, 0);
         }},
        {"a colour as text", R"({"playerColour":"1","TwoPlayer":{"RedWin":2,"Draw":"x"}})",
         [](const UserInfo& u) {
             EXPECT_EQ(u.playerColour, PlayerColour::Red);
             EXPECT_EQ(u.twoPlayerResults.redWin, 2);
             EXPECT_EQ(u.twoPlayerResults.draw, 0);
         }},
        {"arrays of the wrong type", R"({"fenGame":"x","InfoBossLevel":{"WinBoss":1}})",
         [](const UserInfo& u) {
             EXPECT_EQ(u.fenGame[0], "");
             EXPECT_EQ(u.bossResults[0].win, 0);
         }},
    };
    // A new UserInfo for each case, so that no value read in one case can pass for a default in
    // the next.
    for (const auto& c : cases) {
        store.setString(UserInfo::kStoreKey, c.text);
        UserInfo user(store);
        user.setLocalData();
        SCOPED_TRACE(c.name);
        c.check(user);
    }
}

TEST_F(UserInfoTest, AStoredTextThatDoesNotParseIsKeptBeforeItIsReplaced) {
    // The first text is cut short; the second is valid JSON but not an object, and is treated as
    // just as broken.
    const std::string broken[] = {R"({"totalWin":41,"levelGame":9)", "[1,2]"};
    for (const auto& text : broken) {
        store.setString(UserInfo::kStoreKey, text);
        UserInfo user(store);
        user.setLocalData();
        EXPECT_EQ(user.totalWin, 0);
        // The save puts the default record over the broken text, so from here on the text exists
        // only in its copy.
        EXPECT_TRUE(user.saveUserData());
    }
    EXPECT_EQ(stored(), kDefaultRecord);
    // Each broken text has its own copy beside the store.
    std::vector<std::string> copies;
    const std::string prefix = "settings.json.quorlin.corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::ifstream in(entry.path());
            copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    // A directory is read in no fixed order, so the copies are sorted by content before they are
    // compared; "[" sorts before "{".
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"[1,2]", R"({"totalWin":41,"levelGame":9)"}));
}

TEST_F(UserInfoTest, AFailedSaveIsReturnedAndNoticedOncePerRun) {
    // The folder of this path does not exist, so each save to it fails.
    SettingsStore nowhere(dir.file("no/such/folder/settings.json"));
    UserInfo user(nowhere);
    int notices = 0;
    bool canShow = false; // no scene yet to show it on
    // The notice tells by its result whether it could be shown. After false it is tried again at
    // the next failed save, after true no more: the first save makes the count 1, incMatch makes
    // it 2, and the two failed saves after that leave it at 2.
    user.setSaveFailedNotice([&] {
        ++notices;
        return canShow;
    });
    EXPECT_FALSE(user.saveUserData());
    EXPECT_EQ(notices, 1);
    canShow = true;
    user.incMatch(0, 1); // tried again, and shown
    user.saveFen(1, "4k4/9/9/9/9/9/9/9/9/4K4 r");
    EXPECT_FALSE(user.saveUserData());
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(user.totalWin, 1); // the run goes on with the record in memory

    UserInfo saved(store);
    saved.setSaveFailedNotice([&] {
        ++notices;
        return true;
    });
    // A save that succeeds does not call the notice, so the count stays at 2.
    EXPECT_TRUE(saved.saveUserData());
    EXPECT_EQ(notices, 2);
}

TEST_F(UserInfoTest, HasFenIsFalseForEmptyAndStartPositionSlots) {
    struct Case {
        std::string fen;
        bool has;
    };
    // A slot counts as filled only when it holds something other than the start position. The last
    // two cases lie close to the start, one with black to move and one with a piece shifted, and
    // still count.
    const Case cases[] = {
        {"", false},
        {UserInfo::kStartFEN, false},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b", true},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR r", true},
    };
    UserInfo user(store);
    for (const auto& c : cases) {
        user.saveFen(2, c.fen);
        user.saveFenCoThe(c.fen);
        EXPECT_EQ(user.hasFEN(2), c.has) << c.fen;
        EXPECT_EQ(user.hasFenCoThe(), c.has) << c.fen;
        // The text comes back as it was saved, the start position too; only the hasFEN question
        // treats that one as nothing.
        EXPECT_EQ(user.readFEN(2), c.fen);
    }
    // Slots outside 0 to 5 hold nothing and take nothing.
    user.saveFen(6, "x");
    user.saveFen(-1, "x");
    EXPECT_FALSE(user.hasFEN(6));
    EXPECT_FALSE(user.hasFEN(-1));
    EXPECT_EQ(user.readFEN(6), "");
}

TEST_F(UserInfoTest, IncMatch2StopsAtTheLastLevelWithoutSaving) {
    struct Case {
        int level;
        int result;
        bool saves;
    };
    // Level 119 still moves on to 120, the last one, and is saved. At 120 the level stays and
    // nothing is written, and a level already past the end, 121, is left as it is and not pulled
    // back.
    const Case cases[] = {{1, 2, true}, {119, 120, true}, {120, 120, false}, {121, 121, false}};
    for (const auto& c : cases) {
        // The key is emptied first, so that any text found there afterwards proves that this call
        // saved.
        store.setString(UserInfo::kStoreKey, "");
        UserInfo user(store);
        user.levelGame = c.level;
        EXPECT_EQ(user.incMatch2(), c.result) << c.level;
        EXPECT_EQ(user.levelGame, c.result);
        EXPECT_EQ(!stored().empty(), c.saves) << c.level;
    }
}

TEST_F(UserInfoTest, BossLevelFollowsTheChosenBoss) {
    struct Case {
        int boss;
        int level;
    };
    // Indexes 0 to 5 have their own levels; any index outside them, negative or too large, gets 6,
    // the same as boss 2.
    const Case cases[] = {{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 9}, {5, 10}, {6, 6}, {-1, 6}, {1000, 6}};
    UserInfo user(store);
    for (const auto& c : cases) {
        user.bossIndex = c.boss;
        EXPECT_EQ(user.getBossLevel(), c.level) << c.boss;
    }
}

TEST_F(UserInfoTest, IncMatchCountsByResultAndSaves) {
    struct Case {
        int boss;
        int result;
        int win, lose, draw;
        int bossWin, bossLose, bossDraw;
    };
    // A result of 1 is a win, -1 a loss and 0 a draw. Any other value, such as 5, still counts as
    // a game played but as no outcome, so totalMatch can be larger than the three other totals
    // together.
    const Case cases[] = {
        {3, 1, 1, 0, 0, 1, 0, 0}, {3, -1, 0, 1, 0, 0, 1, 0}, {3, 0, 0, 0, 1, 0, 0, 1},
        {3, 5, 0, 0, 0, 0, 0, 0}, {9, 1, 1, 0, 0, 0, 0, 0}, // no such boss: only the totals
    };
    for (const auto& c : cases) {
        store.setString(UserInfo::kStoreKey, "");
        UserInfo user(store);
        user.incMatch(c.boss, c.result);
        // Loaded through a second record without a call to saveUserData, so the numbers can come
        // only from the save that incMatch makes itself.
        UserInfo loaded(store);
        loaded.setLocalData();
        EXPECT_EQ(loaded.totalMatch, 1);
        EXPECT_EQ(loaded.totalWin, c.win);
        EXPECT_EQ(loaded.totalLose, c.lose);
        EXPECT_EQ(loaded.totalDraw, c.draw);
        EXPECT_EQ(loaded.bossResults[3].win, c.bossWin);
        EXPECT_EQ(loaded.bossResults[3].lose, c.bossLose);
        EXPECT_EQ(loaded.bossResults[3].draw, c.bossDraw);
    }
}

TEST_F(UserInfoTest, TwoPlayerGamesAreCountedApartFromTheBosses) {
    struct Case {
        int winner;
        UserInfo::TwoPlayerResult counted;
    };
    // The argument is the side that won, 0 for red and 1 for black, with -1 for a draw; in
    // incMatch the same -1 means a loss.
    const Case cases[] = {{0, {1, 0, 0}}, {1, {0, 1, 0}}, {-1, {0, 0, 1}}};
    for (const auto& c : cases) {
        store.setString(UserInfo::kStoreKey, "");
        UserInfo user(store);
        user.incTwoPlayerMatch(c.winner);
        UserInfo loaded(store);
        loaded.setLocalData();
        EXPECT_EQ(loaded.twoPlayerResults.redWin, c.counted.redWin) << c.winner;
        EXPECT_EQ(loaded.twoPlayerResults.blackWin, c.counted.blackWin) << c.winner;
        EXPECT_EQ(loaded.twoPlayerResults.draw, c.counted.draw) << c.winner;
        EXPECT_EQ(loaded.totalMatch, 0) << c.winner;
    }
    // A member a newer build keeps beside the counters comes back as it was written.
    store.setString(UserInfo::kStoreKey, R"({"TwoPlayer":{"RedWin":2,"Streak":[1,2]}})");
    UserInfo user(store);
    user.setLocalData();
    user.incTwoPlayerMatch(0);
    // RedWin goes from 2 to 3, the two counters that were not in the text are written as 0, and
    // the unknown member follows them unchanged.
    EXPECT_NE(stored().find(R"("TwoPlayer":{"RedWin":3,"BlackWin":0,"Draw":0,"Streak":[1,2]})"),
              std::string::npos)
        << stored();
}

// The colour is stored and sets the first move of the run: the player first as red,
// the computer first as black, and either at random for alternate.
TEST_F(UserInfoTest, TheStoredColourGivesTheFirstMove) {
    struct Case {
        int stored;
        PlayerColour colour;
        std::vector<int> firstMoves; // what the first move may be
    };
    const Case cases[] = {
        {0, PlayerColour::Red, {0}}, {1, PlayerColour::Black, {1}}, {2, PlayerColour::Alternate, {0, 1}}};
    for (const auto& c : cases) {
        std::vector<bool> seen(2, false);
        // Many loads, because Alternate picks a side anew each time: with even odds, 64 picks
        // practically never all fall on one side. For the fixed colours the same loop shows that
        // the side does not vary.
        for (int run = 0; run < 64; ++run) {
            store.setString(UserInfo::kStoreKey, R"({"playerColour":)" + std::to_string(c.stored) + "}");
            UserInfo user(store);
            user.setLocalData();
            EXPECT_EQ(user.playerColour, c.colour);
            // An ASSERT and not an EXPECT, as the value is the index into seen on the next line
            // and must be 0 or 1 there.
            ASSERT_TRUE(user.firstMove == 0 || user.firstMove == 1);
            seen[user.firstMove] = true;
        }
        std::vector<int> firstMoves;
        for (int side = 0; side < 2; ++side)
            if (seen[side]) firstMoves.push_back(side);
        EXPECT_EQ(firstMoves, c.firstMoves) << c.stored;
    }
    EXPECT_EQ(colourOfFirstMove(0, false), PlayerColour::Red);
    EXPECT_EQ(colourOfFirstMove(1, false), PlayerColour::Black);
    EXPECT_EQ(colourOfFirstMove(1, true), PlayerColour::Alternate);
}

// A record written by the build before colours (tests/fixtures/user): one game lost to
// the first boss and a game against the second left unfinished, in English. It opens
// with every value as it was, the player red, and is written back with its members as
// they were and the new ones after them.
TEST_F(UserInfoTest, ARecordOfTheBuildBeforeColoursOpensWithTheSameMeaning) {
    const std::string file = testsupport::fixture("user/settings-first-move.json");
    ASSERT_FALSE(file.empty());
    {
        // The inner scope closes the stream, which writes out its buffer, before the store below
        // opens the file.
        std::ofstream out(dir.file("settings.json"), std::ios::binary);
        out << file;
    }
    SettingsStore old(dir.file("settings.json"));
    const std::string record = old.getString(UserInfo::kStoreKey, "");
    ASSERT_FALSE(record.empty());
    UserInfo user(old);
    user.setLocalData();
    EXPECT_EQ(user.languageGame, 1);
    EXPECT_EQ(user.totalMatch, 1);
    EXPECT_EQ(user.totalLose, 1);
    EXPECT_EQ(user.bossResults[0].lose, 1);
    EXPECT_TRUE(user.hasFEN(1));
    EXPECT_EQ(user.readFEN(1), "r1eakaehr/9/2h3cc1/p1p1p3p/6p2/2P6/P3P1P1P/C6C1/4A4/RHEAK1EHR r");
    EXPECT_FALSE(user.hasFEN(0));
    EXPECT_EQ(user.playerColour, PlayerColour::Red);
    EXPECT_EQ(user.firstMove, 0);
    EXPECT_EQ(user.twoPlayerResults.redWin + user.twoPlayerResults.blackWin + user.twoPlayerResults.draw, 0);
    // Saved, it is written back as it was; a colour chosen later is written after it.
    EXPECT_EQ(user.toJson(), record);
    user.playerColour = PlayerColour::Black;
    user.incTwoPlayerMatch(-1);
    // The expected text is the old record without its closing brace plus the new members, so
    // {"a":1} would become {"a":1,"b":2}. That works only if the record ends in a brace, and it
    // proves that new members come last.
    ASSERT_EQ(record.back(), '}');
    EXPECT_EQ(user.toJson(), record.substr(0, record.size() - 1) +
                                 R"(,"playerColour":1,"TwoPlayer":{"RedWin":0,"BlackWin":0,"Draw":1}})");
}

// Turning the board at each turn of a game of two players: off unless the record says on;
// a record of today's build (without the member) opens with it off and is written back as
// it was; on, the member is written after the others; a value out of range is refused and
// keeps the default.
TEST_F(UserInfoTest, TheTurnBoardOptionIsWrittenOnlyWhenOn) {
    const std::string file = testsupport::fixture("user/settings-today.json");
    ASSERT_FALSE(file.empty());
    dir.write("today/settings.json", file);
    SettingsStore today(dir.file("today/settings.json"));
    const std::string record = today.getString(UserInfo::kStoreKey, "");
    // The premise of the test: a fixture that already had the member could not show that its
    // absence means off.
    ASSERT_EQ(record.find("turnBoardEachMove"), std::string::npos);
    UserInfo user(today);
    user.setLocalData();
    EXPECT_EQ(user.turnBoardEachMove, 0);
    EXPECT_EQ(user.toJson(), record);
    user.turnBoardEachMove = 1;
    ASSERT_TRUE(user.saveUserData());
    // A second store on the same file, so the text compared is what was saved to disk and not what
    // the first store holds in memory.
    SettingsStore saved(dir.file("today/settings.json"));
    const std::string on = saved.getString(UserInfo::kStoreKey, "");
    ASSERT_EQ(record.back(), '}');
    EXPECT_EQ(on, record.substr(0, record.size() - 1) + R"(,"turnBoardEachMove":1})");
    UserInfo again(saved);
    again.setLocalData();
    EXPECT_EQ(again.turnBoardEachMove, 1);
    // Switched off again, the member disappears instead of being written as 0, so the text equals
    // the first record once more.
    again.turnBoardEachMove = 0;
    EXPECT_EQ(again.toJson(), record);

    const struct {
        const char* json;
        int32_t value;
    } cases[] = {{R"({"turnBoardEachMove":1})", 1},
                 {R"({"turnBoardEachMove":0})", 0},
                 {R"({"turnBoardEachMove":2})", 0},
                 {R"({"turnBoardEachMove":true})", 0},
                 {R"({"turnBoardEachMove":-1})", 0}};
    // Only the numbers 0 and 1 are taken; 2, -1 and the JSON value true all leave the option off.
    for (const auto& c : cases) {
        store.setString(UserInfo::kStoreKey, c.json);
        UserInfo read(store);
        read.setLocalData();
        EXPECT_EQ(read.turnBoardEachMove, c.value) << c.json;
    }
}

TEST_F(UserInfoTest, OpenBossLevelOnlyRaisesTheLevel) {
    UserInfo user(store);
    user.openBossLevel(2);
    EXPECT_EQ(user.bossLevel, 2);
    // Emptied after the first call has raised the level to 2. A lower level and an equal one must
    // then change nothing and also write nothing, so the key stays empty.
    store.setString(UserInfo::kStoreKey, "");
    user.openBossLevel(1);
    user.openBossLevel(2);
    EXPECT_EQ(user.bossLevel, 2);
    EXPECT_EQ(stored(), ""); // unchanged: nothing saved
}

// Rating is on offer while rateApp is 0 and no longer once it is 1. The date is kept as text in
// the form that Utils makes, and compareLocalDate gives 0 when that date is today.
TEST_F(UserInfoTest, RatingState) {
    UserInfo user(store);
    EXPECT_TRUE(user.avaiableRateApp());
    user.saveLocalDate();
    EXPECT_EQ(user.localDate, Utils::saveLocalDate());
    EXPECT_EQ(Utils::compareLocalDate(user.localDate), 0);
    user.rateApp = 1;
    EXPECT_FALSE(user.avaiableRateApp());
}

// A child process saves the record without end and is killed at an arbitrary moment:
// what is stored afterwards always loads as a whole record.
TEST_F(UserInfoTest, KillingTheProcessWhileItSavesNeverLeavesARecordThatFailsToLoad) {
    // Each round lets the child make one more save before the signal, from three saves in round 0
    // to seven in round 4, so the kill falls at different points of the work.
    for (int round = 0; round < 5; ++round) {
        // The pipe lets the parent wait until the child has really saved; a kill before the first
        // save would leave nothing to check.
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop and ends only by the signal, so it cannot go on into the
        // assertions or the tests that belong to the parent.
        if (child == 0) {
            close(pipefd[0]);
            SettingsStore childStore(dir.file("settings.json"));
            UserInfo user(childStore);
            for (int i = 0;; ++i) {
                user.totalMatch = i;
                user.totalWin = i;
                // This call writes the record, so both counters must be set before it to land in
                // the same save. The long text makes the write larger, and i % 6 keeps to the six
                // slots.
                user.saveFen(i % 6, std::string(200, 'p') + std::to_string(i));
                if (i == 2 + round) (void)!write(pipefd[1], "x", 1);
            }
        }
        // With its own write end closed, the parent's read returns 0 if the child dies early,
        // instead of waiting forever.
        close(pipefd[1]);
        char c;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1);
        kill(child, SIGKILL);
        // Waits until the child is gone, so that nothing writes to the file while it is read
        // below, and leaves no zombie process behind.
        waitpid(child, nullptr, 0);
        close(pipefd[0]);

        SettingsStore after(dir.file("settings.json"));
        const std::string text = after.getString(UserInfo::kStoreKey, "");
        ASSERT_FALSE(text.empty()) << "round " << round;
        UserInfo user(after);
        user.setLocalData();
        // The child sends its byte only after the save with i = 2 + round, so in round 3 the
        // stored count is 5 or more.
        EXPECT_GE(user.totalMatch, 2 + round);
        EXPECT_EQ(user.totalWin, user.totalMatch); // both from the same save
        EXPECT_EQ(user.toJson(), text);            // the whole record was read back
    }
}

namespace {

// The files beside the store whose names start with "settings.json.<label>-".
std::vector<std::string> copiesBeside(const testsupport::TempDir& dir, const std::string& label) {
    // Returns the contents, not the names, in the order the directory gives them, which is not
    // fixed; a caller that expects several copies has to sort them. Files in subfolders are not
    // looked at.
    std::vector<std::string> copies;
    const std::string prefix = "settings.json." + label + "-";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::ifstream in(entry.path(), std::ios::binary);
            copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return copies;
}

} // namespace

TEST_F(UserInfoTest, ARecordOfTodaysBuildIsReadWholeAndWrittenBackAsItWas) {
    const std::string file = testsupport::fixture("user/settings-today.json");
    ASSERT_FALSE(file.empty());
    dir.write("today/settings.json", file);
    SettingsStore today(dir.file("today/settings.json"));
    const std::string record = today.getString(UserInfo::kStoreKey, "");
    UserInfo user(today);
    user.setLocalData();
    // An empty path means that everything was read and no copy had to be made.
    EXPECT_EQ(user.unreadRecordCopy(), "");
    EXPECT_EQ(user.languageGame, 1);
    EXPECT_EQ(user.fenGame[0], "rheakaehr/9/1c7/p1p1p1p1p/9/9/P1P1P1PcP/1C2C4/9/RHEAKAEHR r");
    // What it held comes back as it was: the members of later builds are written only once
    // they differ from what a record without them means.
    EXPECT_EQ(user.toJson(), record);
    ASSERT_TRUE(user.saveUserData());
    SettingsStore saved(dir.file("today/settings.json"));
    EXPECT_EQ(saved.getString(UserInfo::kStoreKey, ""), record);
}

TEST_F(UserInfoTest, WhatANewerBuildWroteSurvivesASaveByteForByte) {
    const std::string file = testsupport::fixture("user/settings-newer.json");
    ASSERT_FALSE(file.empty());
    dir.write("settings.json", file);
    // The store was built before the fixture file was put in place, so it has to read the file
    // again.
    store.reload();
    UserInfo user(store);
    user.setLocalData();
    // Counters beyond 32 bits and whole numbers written as floats are read.
    EXPECT_EQ(user.totalMatch, 3000000000);
    EXPECT_EQ(user.totalWin, 2147483648);
    EXPECT_EQ(user.totalLose, 7);
    EXPECT_EQ(user.totalDraw, 100);
    EXPECT_EQ(user.bossResults[0].win, 5000000000);
    EXPECT_EQ(user.levelGame, 37);
    EXPECT_EQ(user.unreadRecordCopy(), "") << "everything this build knows was read";
    // The one change of this test, and it saves: the total, the wins and the wins of boss 0 each
    // go up by one, as the expected parts below show. Everything else must come back as it was
    // written.
    user.incMatch(0, 1);
    EXPECT_EQ(user.totalMatch, 3000000001);

    // Reads the file itself, because the values checked first stand beside the record in the
    // settings and not inside it.
    std::ifstream in(dir.file("settings.json"), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Settings values that are not text, as they were.
    for (const char* member : {R"("volume":0.75)", R"("window":{"w":720,"h":1280,"full":false})"})
        EXPECT_NE(written.find(member), std::string::npos) << member << "\nin " << written;
    const std::string record = store.getString(UserInfo::kStoreKey, "");
    // The numbers are spelled so that a round trip through a double would change them: 1.50 and
    // 1523.250 would lose their last zero, the 30-digit integer its lower digits, and 1e-400 would
    // become 0. They survive only if their text is kept.
    const char* unknown[] = {
        R"("StreakBoss":{"best":12,"last":[3,1.50,-0]}})",
        R"({"WinBoss":9,"LoseBoss":8,"DrawBoss":7,"NameBoss":"Tướng bảy"}])",
        R"("","4k4/9/9/9/9/9/9/9/9/4K4 r"])",
        R"("eloRating":1523.250,"hugeCounter":123456789012345678901234567890,"tinyValue":1e-400,)"
        R"("colourTheme":{"board":"walnut","pieces":[1,2,3],"enabled":true,"note":null},"replays":[]})",
        R"("totalMatch":3000000001,"totalWin":2147483649,"totalLose":7,"totalDraw":100,)",
        R"({"WinBoss":5000000001,"LoseBoss":1,"DrawBoss":0,)",
    };
    for (const char* part : unknown)
        EXPECT_NE(record.find(part), std::string::npos) << part << "\nin " << record;
    EXPECT_TRUE(copiesBeside(dir, "quorlin.unread").empty());
}

TEST_F(UserInfoTest, ARecordNotReadWholeIsKeptAsItWasBeforeItIsWrittenOver) {
    // Two members cannot be read, one for its type and one for its range, while levelGame can; a
    // single unread member is enough for a copy to be kept.
    const std::string text = R"({"totalWin":"many","levelGame":9,"totalDraw":1e19})";
    store.setString(UserInfo::kStoreKey, text);
    // The whole settings file is read here, before the load, because the copy is of the file and
    // not only of the record's text.
    std::ifstream in(dir.file("settings.json"), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UserInfo user(store);
    user.setLocalData();
    EXPECT_EQ(user.levelGame, 9);
    ASSERT_NE(user.unreadRecordCopy(), "");
    EXPECT_TRUE(user.saveUserData());
    // One copy only, with the bytes from before the load: the save that follows adds no second
    // one.
    EXPECT_EQ(copiesBeside(dir, "quorlin.unread"), std::vector<std::string>{before});
    std::ifstream copy(user.unreadRecordCopy(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), before);

    // A settings file that does not parse: the store's own copy is what the player is told of.
    dir.write("settings.json", "{\"quorlin\":");
    store.reload();
    UserInfo again(store);
    again.setLocalData();
    // Here the store itself has already set the file aside, so the record passes on that path,
    // which has "corrupt" in its name where the record's own copies have "unread".
    EXPECT_EQ(again.unreadRecordCopy(), store.keptAside());
    EXPECT_NE(again.unreadRecordCopy().find("settings.json.corrupt-"), std::string::npos);
}

// The dark-chess members: counted and kept game written and read back; a value out of
// range or of the wrong kind leaves that member's default, the others read.
TEST_F(UserInfoTest, TheDarkChessMembersAreReadBackAndBadValuesKeepTheirDefaults) {
    {
        UserInfo user(store);
        user.darkGame = "quorlin-dark 1\nstart x\n";
        user.darkStrength = 3;
        // Strengths run from 1 to 3 and are stored at index strength - 1, so this win goes to
        // darkResults[2] and the two games at strength 1 to darkResults[0]. The counting calls
        // also save the kept game and the chosen strength set above.
        user.incDarkMatch(3, 1);
        user.incDarkMatch(1, -1);
        user.incDarkMatch(1, 0);
        user.incDarkMatch(4, 1); // no such strength: nothing counted
    }
    UserInfo back(store);
    back.setLocalData();
    EXPECT_EQ(back.darkGame, "quorlin-dark 1\nstart x\n");
    EXPECT_EQ(back.darkStrength, 3);
    EXPECT_EQ(back.darkResults[2].win, 1);
    EXPECT_EQ(back.darkResults[0].lose, 1);
    EXPECT_EQ(back.darkResults[0].draw, 1);
    EXPECT_EQ(back.darkResults[1].win + back.darkResults[1].lose + back.darkResults[1].draw, 0);

    struct Case {
        const char* text;
        int32_t strength;
        int64_t win1;
    };
    // A strength outside the range, or given as text, falls back to 1. Win1 belongs to
    // darkResults[0] and is judged apart from the strength, so the first case still counts its 2
    // wins.
    const Case cases[] = {
        {R"({"darkStrength":7,"DarkResults":{"Win1":2}})", 1, 2},
        {R"({"darkStrength":2,"DarkResults":{"Win1":"many"}})", 2, 0},
        {R"({"darkStrength":"hard","DarkResults":[]})", 1, 0},
    };
    for (const auto& c : cases) {
        store.setString(UserInfo::kStoreKey, c.text);
        UserInfo user(store);
        user.setLocalData();
        EXPECT_EQ(user.darkStrength, c.strength) << c.text;
        EXPECT_EQ(user.darkResults[0].win, c.win1) << c.text;
        EXPECT_TRUE(user.darkGame.empty()) << c.text;
    }
}
