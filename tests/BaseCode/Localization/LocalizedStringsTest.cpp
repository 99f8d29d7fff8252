/*
 * Checks how language files are parsed into a key-to-text table, how lookups choose a language
 * prefix, and that the two shipped language files agree. The table belongs to the class, not to an
 * object, so it is shared by the whole process and the fixture resets it around each test. Small
 * texts go in through loadText, real files through loadFile, and results are read with get,
 * getLocalization or directly from table. The direct reads matter for absent keys, because a
 * lookup answers those with the key itself.
 */
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/GameResourcePaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class LocalizedStringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizedStrings::reset();
        resources.emplace(QUORLIN_RESOURCE_DIR);
    }
    void TearDown() override { LocalizedStrings::reset(); }
    // Optional so that the paths are set up in SetUp, after the table has been reset, and not
    // while the fixture is being constructed.
    std::optional<testsupport::GameResourcePaths> resources;
};

// The keys of one language file without their prefix; every key must carry it.
std::set<std::string> keysOf(const std::string& file, const std::string& prefix) {
    // Clears what an earlier file left behind; otherwise the keys of two languages would mix and
    // the prefix check would fail.
    LocalizedStrings::reset();
    LocalizedStrings::loadFile(file);
    std::set<std::string> keys;
    for (const auto& [key, text] : LocalizedStrings::table()) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the key begins with the prefix.
        EXPECT_EQ(key.rfind(prefix, 0), 0u) << file << ": " << key;
        EXPECT_FALSE(text.empty()) << file << ": " << key;
        keys.insert(key.substr(prefix.size()));
    }
    return keys;
}

} // namespace

TEST_F(LocalizedStringsTest, LinesFollowTheFileSyntax) {
    // An escaped \n in a value becomes a line feed, but another backslash stays as it is. Quotes
    // inside the value, blanks around the parts, repeated semicolons and a carriage return are
    // tolerated. Lines containing a comment mark leave no entry, even when the mark stands inside
    // the quotes, as in SLASHES and STAR.
    LocalizedStrings::loadText("\"EN_BTN_OK\" = \"OK\";\n"
                               "\"BREAK\" = \"two\\nlines\\n\";\n"
                               "\"SLASHES\" = \"a // b\";\n"
                               "KEY= \"short key\";\n"
                               "\"QUOTED\" = \"say \"hi\" now\";\n"
                               "  \"SPACED\"\t=\t\"spaced\"  ;  \n"
                               "no equals sign here\n"
                               "\n"
                               "\"BACKSLASH\" = \"back\\slash\";\n"
                               "\"EMPTY\" = \"\";\n"
                               "/* \"BLOCK\" = \"x\"; */\n"
                               "\"STAR\" = \"end */ here\";\n"
                               "\"BARE\" = bare;\n"
                               "\"SEMIS\" = \"x\";;;\n"
                               "\"CRLF\" = \"windows\";\r\n"
                               "\"LAST\" = \"no final line feed\";");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case present[] = {
        {"EN_BTN_OK", "OK"},
        {"BREAK", "two\nlines\n"},
        {"KE", "short key"}, // the character before "=" is always dropped
        {"QUOTED", "say \"hi\" now"},
        {"SPACED", "spaced"},
        {"BACKSLASH", "back\\slash"},
        {"EMPTY", ""},
        {"BARE", "bare"},
        {"SEMIS", "x"},
        {"CRLF", "windows"},
        {"LAST", "no final line feed"},
    };
    for (const auto& c : present)
        EXPECT_EQ(LocalizedStrings::get(c.key), c.text) << c.key;
    // Asks the table, since get would answer a missing key with its own name.
    for (const char* missing : {"SLASHES", "KEY", "BLOCK", "STAR"})
        EXPECT_EQ(LocalizedStrings::table().count(missing), 0u) << missing;
}

TEST_F(LocalizedStringsTest, TheFirstDefinitionOfAKeyWins) {
    // The rule holds within one text and also across separate loads, so the order of loading
    // decides.
    LocalizedStrings::loadText("\"K\" = \"first\";\n\"K\" = \"second\";");
    LocalizedStrings::loadText("\"K\" = \"third\";");
    EXPECT_EQ(LocalizedStrings::get("K"), "first");
}

TEST_F(LocalizedStringsTest, TheLanguageSourceChoosesThePrefix) {
    LocalizedStrings::loadText("\"VI_BTN_OK\" = \"Đồng ý\";\n\"EN_BTN_OK\" = \"OK\";");
    struct Case {
        int source;
        const char* name;
        const char* expected;
    }; // source: -1 none, 0 vi, 1 en
    // Without a source the English prefix is used. HINT_LIMIT is in neither language here, so the
    // answer is the key with its prefix, which shows the one that was chosen.
    const Case cases[] = {
        {0, "BTN_OK", "Đồng ý"},
        {1, "BTN_OK", "OK"},
        {-1, "BTN_OK", "OK"},
        {1, "HINT_LIMIT", "EN_HINT_LIMIT"},
        {0, "HINT_LIMIT", "VI_HINT_LIMIT"},
    };
    for (const auto& c : cases) {
        if (c.source < 0)
            LocalizedStrings::setLanguageSource(nullptr);
        else
            LocalizedStrings::setLanguageSource([vi = c.source == 0] { return vi; });
        EXPECT_EQ(LocalizedStrings::getLocalization(c.name), c.expected) << c.source << " " << c.name;
        EXPECT_EQ(LocalizedStrings::getLocalization(std::string(c.name), "ignored"), c.expected);
    }
    LocalizedStrings::setLanguageSource(nullptr);
}

TEST_F(LocalizedStringsTest, AMissingKeyOrFileGivesTheKeyItself) {
    LocalizedStrings::loadFile("res/no_such_file");
    // Single slashes in a value do not count as a comment mark.
    LocalizedStrings::loadText("\"FEN120\" = \"4k4/9/9/9/9/9/9/9/9/4K4 r\";");
    EXPECT_EQ(LocalizedStrings::get("FEN121"), "FEN121");
    EXPECT_EQ(LocalizedStrings::get("FEN120"), "4k4/9/9/9/9/9/9/9/9/4K4 r");
}

TEST_F(LocalizedStringsTest, AnEmptyTableLoadsTheVietnameseFileFirst) {
    // A missing key would come back unchanged, so a different answer proves that a text was
    // loaded, although this test loads nothing itself.
    EXPECT_NE(LocalizedStrings::get("VI_BTN_OK"), "VI_BTN_OK");
    EXPECT_EQ(LocalizedStrings::table().count("EN_BTN_OK"), 0u);
}

TEST_F(LocalizedStringsTest, BothLanguageFilesDefineTheSameKeysAndEveryScreenKey) {
    const auto vi = keysOf("res/Localized_vi", "VI_");
    const auto en = keysOf("res/Localized_en", "EN_");
    EXPECT_EQ(vi, en);
    // Comparing the two files cannot notice a key that both lack; this list does.
    std::vector<std::string> needed = {
        "CONTINUE_GAME",   "ASK_SAVE_GAME",   "ASK_QUIT_GAME", "ASK_RESTART_GAME", "ASK_OUT_GAME",
        "POPUP_ADMOB",     "HINT_LIMIT",      "COMP_TURN",     "MY_TURN",          "ME",
        "TITLE_CHON_BOSS", "TITLE_MSG",       "BTN_OK",        "BTN_CANCEL",       "BTN_EXIT",
        "BTN_CONTINUE",    "BTN_SELECT_BOSS", "BTN_VOTE",      "TITLE_SETTING",    "MUSIC",
        "SOUND",           "VIBRAVITE",       "FIRST_MOVE",    "RANDOM",           "MOBILE",
        "PLAYER",          "LANGUAGE",        "NO_SUPPORT",    "TITLE_RATE",       "RATE",
        "COMING_SOON",     "SAVE_FAILED",     "RECORD_UNREAD"};
    for (int i = 1; i <= 28; ++i)
        needed.push_back("SLOGAN" + std::to_string(i));
    for (int i = 0; i <= 5; ++i)
        needed.push_back("LEVEL_" + std::to_string(i));
    // Each file is asked separately so that the failure message names the one to mend.
    for (const auto& key : needed) {
        EXPECT_EQ(vi.count(key), 1u) << "Localized_vi lacks " << key;
        EXPECT_EQ(en.count(key), 1u) << "Localized_en lacks " << key;
    }
}
