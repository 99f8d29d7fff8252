// The notice that the stored record could not be read whole: it names the copy kept of
// the file, in the player's language, once the lobby shows; the game program shows it
// at start-up over a record it cannot read.
#include "tests/support/RunTool.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/GameEngine.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class UnreadRecordNoticeTest : public testsupport::ScreenFixture {};

// The text of the dialog's txtMessage control, or an empty string when the layer is null, is no
// GUIDialog or has no such text control. A wrong layer therefore fails the comparison that follows
// instead of crashing the test.
std::string messageOf(BaseLayer* layer) {
    auto* dialog = dynamic_cast<GUIDialog*>(layer);
    if (!dialog) return {};
    auto* text = dynamic_cast<platform::Text*>(dialog->getControl("txtMessage"));
    return text ? text->getString() : std::string();
}

} // namespace

TEST_F(UnreadRecordNoticeTest, TheNoticeNamesTheCopyInBothLanguagesOnceTheLobbyShows) {
    const std::string copy = "/data/settings.json.quorlin.unread-20270102-070000";
    EXPECT_FALSE(GameEngine::showUnreadRecordNotice(copy)) << "the logo screen shows no notice";
    openScreen(LayerMgr::kLobby);
    struct Case {
        int language;
        const char* start;
    };
    // The language is set before each notice because the text is chosen when the notice is shown.
    // The first box is not closed between the two passes, so the second pass looks at the last box
    // of the list.
    for (const Case c : {Case{1, "Your saved progress could not be read in full"},
                         Case{0, "Không đọc được trọn vẹn tiến trình chơi đã lưu"}}) {
        g_userInfo->languageGame = c.language;
        ASSERT_TRUE(GameEngine::showUnreadRecordNotice(copy));
        runSeconds(0.5f);
        const auto boxes = layersOf(LayerMgr::kMessageBox);
        ASSERT_FALSE(boxes.empty());
        const std::string message = messageOf(boxes.back());
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // message begins with the expected words.
        EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
        EXPECT_NE(message.find("\n" + copy), std::string::npos) << message;
        // A "%s" still in the text would mean that the path was not put into its place.
        EXPECT_EQ(message.find("%s"), std::string::npos) << message;
    }
}

TEST(UnreadRecordNotice, TheGameShowsItAtStartOverARecordItCannotReadWhole) {
    struct Case {
        const char* name;
        const char* file;
        const char* copyPrefix;
    };
    // The record is JSON text held as a string inside the settings JSON, hence the two levels of
    // quotes. The first file parses at both levels but has text for a number, the second is cut
    // short at the outer level, and the third parses outside but not inside.
    const Case cases[] = {
        {"a member it cannot read", R"({"quorlin":"{\"totalWin\":\"many\",\"languageGame\":1}"})",
         "settings.json.quorlin.unread-"},
        {"a file that does not parse", R"({"quorlin":"{\"totalWin\":)", "settings.json.corrupt-"},
        {"a record that does not parse", R"({"quorlin":"{\"totalWin\":"})", "settings.json.quorlin.corrupt-"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        dir.write("data/settings.json", c.file);
        dir.write("script.txt", "wait-layer 4\nwait-layer 101 10\nquit\n");
        const testsupport::ToolResult r =
            testsupport::runTool(QUORLIN_GAME_PATH, {"--headless", "--data-dir", dir.file("data"), "--script",
                                                     dir.file("script.txt")});
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("data")))
            copies += entry.path().filename().string().rfind(c.copyPrefix, 0) == 0;
        // Exactly one copy: none would lose the player's data, and two would mean that one start
        // kept it twice.
        EXPECT_EQ(copies, 1) << c.name;
    }
    // A record read whole shows no notice.
    testsupport::TempDir dir;
    dir.write("script.txt", "wait-layer 4\nwait 1\nexpect-layer 101\n");
    const testsupport::ToolResult r =
        testsupport::runTool(QUORLIN_GAME_PATH, {"--headless", "--data-dir", dir.file("data"), "--script",
                                                 dir.file("script.txt")});
    // Failure is the expected result here: the script's last step asks for layer 101, so exit code
    // 1 shows that the notice did not come up.
    EXPECT_EQ(r.exitCode, 1) << r.err;
}
