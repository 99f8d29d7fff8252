// The notice that progress could not be saved: start-up installs it in the user record,
// which shows it in the message dialog, in the player's language, once per run.
#include "tests/support/ScreenFixture.h"

#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/GameEngine.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SaveFailedNoticeTest : public testsupport::ScreenFixture {};

std::string messageOf(BaseLayer* layer) {
    auto* dialog = dynamic_cast<GUIDialog*>(layer);
    if (!dialog) return {};
    auto* text = dynamic_cast<platform::Text*>(dialog->getControl("txtMessage"));
    return text ? text->getString() : std::string();
}

} // namespace

TEST_F(SaveFailedNoticeTest, FailedSavesShowOneNoticeInThePlayersLanguage) {
    openScreen(LayerMgr::kLobby);
    g_userInfo->languageGame = 1;
    // The data folder goes away: every save fails.
    const std::filesystem::path folder =
        std::filesystem::path(platform::SettingsStore::instance().path()).parent_path();
    const std::filesystem::path away = folder.string() + ".away";
    std::filesystem::rename(folder, away);
    const bool first = g_userInfo->saveUserData();
    const bool second = g_userInfo->saveUserData();
    std::filesystem::rename(away, folder);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    runSeconds(0.5f);
    const auto boxes = layersOf(LayerMgr::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(messageOf(boxes[0]), LocalizedStrings::getLocalization("SAVE_FAILED"));
    EXPECT_EQ(messageOf(boxes[0]).rfind("Your progress could not be saved", 0), 0u) << messageOf(boxes[0]);
    // With the folder back, saving works again and shows nothing more.
    EXPECT_TRUE(g_userInfo->saveUserData());
    EXPECT_EQ(layersOf(LayerMgr::kMessageBox).size(), 1u);
}

TEST_F(SaveFailedNoticeTest, TheVietnameseNoticeIsItsOwnText) {
    openScreen(LayerMgr::kLobby);
    g_userInfo->languageGame = 0;
    ASSERT_TRUE(GameEngine::showSaveFailedNotice());
    runSeconds(0.5f);
    const auto boxes = layersOf(LayerMgr::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(messageOf(boxes[0]).rfind("Không lưu được tiến trình chơi", 0), 0u) << messageOf(boxes[0]);
}
