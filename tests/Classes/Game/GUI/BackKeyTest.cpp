// The back key and the dialogs: the topmost open dialog takes it and closes as its close
// button does; only with no dialog open does the screen get it; a dialog of the same
// kind is never stacked, however often the key or the button is pressed.
#include "tests/support/ScreenFixture.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class BackKeyTest : public testsupport::ScreenFixture {
protected:
    void backKey() {
        director().dispatchKey(platform::KeyCode::Back, true);
        director().dispatchKey(platform::KeyCode::Back, false);
        runSeconds(0.5f);
    }
    // Every dialog open anywhere in the scene (message boxes and the main layer's), but
    // those on their way out.
    static size_t openDialogs() {
        size_t n = 0;
        for (int32_t id : {LayerMgr::kMessageBox, LayerMgr::kSetting, LayerMgr::kVote, LayerMgr::kBossLevel,
                           LayerMgr::kEndGame})
            for (BaseLayer* layer : layersOf(id))
                n += !layer->isClosing();
        return n;
    }
};

TEST_F(BackKeyTest, TheTopmostDialogTakesTheKeyAndClosesTheScreenGetsNothing) {
    struct Case {
        const char* name;
        int32_t screen;
        int32_t dialog;
        std::function<BaseLayer*()> open;
        // What the screen does with the key when nothing is open.
        std::function<bool()> screenAnswered;
    };
    auto askedToQuit = [] { return layersOf(LayerMgr::kMessageBox).size() == 1u; };
    auto leftTheTable = [] { return g_layerMgr->getMainLayerId() == LayerMgr::kLobby; };
    const Case cases[] = {
        {"the lobby's coming-soon notice", LayerMgr::kLobby, LayerMgr::kMessageBox,
         [] { return g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("COMING_SOON")); },
         askedToQuit},
        {"the lobby's settings", LayerMgr::kLobby, LayerMgr::kSetting,
         [] { return g_layerMgr->showGUISetting(); }, askedToQuit},
        {"the opponent dialog", LayerMgr::kLobby, LayerMgr::kBossLevel,
         [] { return g_layerMgr->showBossLevel(); }, askedToQuit},
        // Before its start the room is left without a question.
        {"the room's settings", LayerMgr::kRoom, LayerMgr::kSetting,
         [] { return g_layerMgr->showGUISetting(); }, leftTheTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openScreen(c.screen);
        ASSERT_NE(c.open(), nullptr);
        runSeconds(0.5f);
        ASSERT_EQ(layersOf(c.dialog).size(), 1u);
        ASSERT_EQ(g_layerMgr->topDialog(), layersOf(c.dialog)[0]);
        backKey();
        EXPECT_TRUE(layersOf(c.dialog).empty()) << "the dialog closed";
        EXPECT_EQ(openDialogs(), 0u) << "no question of the screen opened";
        EXPECT_EQ(g_layerMgr->getMainLayerId(), c.screen);
        // With nothing open, the key reaches the screen again.
        backKey();
        EXPECT_TRUE(c.screenAnswered());
        backKey();
    }
}

TEST_F(BackKeyTest, ADialogOverADialogIsClosedFirst) {
    openScreen(LayerMgr::kLobby);
    g_layerMgr->showGUISetting();
    runSeconds(0.5f);
    g_layerMgr->showDialogBox(LocalizedStrings::getLocalization("COMING_SOON"));
    runSeconds(0.5f);
    backKey();
    EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty());
    EXPECT_EQ(layersOf(LayerMgr::kSetting).size(), 1u);
    backKey();
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(BackKeyTest, ManyPressesNeverStackQuestions) {
    openScreen(LayerMgr::kLobby);
    for (int i = 0; i < 10; ++i) {
        director().dispatchKey(platform::KeyCode::Back, true);
        director().dispatchKey(platform::KeyCode::Back, false);
        frames(1);
        EXPECT_LE(openDialogs(), 1u) << "press " << i;
    }
    runSeconds(0.5f);
    EXPECT_LE(openDialogs(), 1u);
}

TEST_F(BackKeyTest, ADialogOfTheSameKindIsNotOpenedTwice) {
    openScreen(LayerMgr::kLobby);
    const std::string soon = LocalizedStrings::getLocalization("COMING_SOON");
    BaseLayer* notice = g_layerMgr->showDialogBox(soon);
    EXPECT_EQ(g_layerMgr->showDialogBox(soon), notice);
    int answers = 0;
    BaseLayer* question = g_layerMgr->showDialogBox(soon, [&](int) { ++answers; });
    EXPECT_NE(question, notice) << "a question is another kind than a notice";
    EXPECT_EQ(g_layerMgr->showDialogBox(soon, [&](int) { answers += 100; }), question);
    BaseLayer* settings = g_layerMgr->showGUISetting();
    EXPECT_EQ(g_layerMgr->showGUISetting(), settings);
    BaseLayer* bosses = g_layerMgr->showBossLevel();
    EXPECT_EQ(g_layerMgr->showBossLevel(), bosses);
    runSeconds(0.5f);
    EXPECT_EQ(layersOf(LayerMgr::kMessageBox).size(), 2u);
    EXPECT_EQ(layersOf(LayerMgr::kSetting).size(), 1u);
    EXPECT_EQ(layersOf(LayerMgr::kBossLevel).size(), 1u);
    // The question is on top: the back key answers it as its cancel, once.
    backKey();
    EXPECT_EQ(answers, 1);
    // Once a box has begun to close, the same text opens a new one.
    EXPECT_EQ(layersOf(LayerMgr::kMessageBox).size(), 1u);
    tap(notice->getButton(GUIDialog::kTagClose));
    EXPECT_NE(g_layerMgr->showDialogBox(soon), notice);
}

} // namespace
