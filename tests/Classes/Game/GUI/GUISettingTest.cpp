// The settings dialog: the three switches shown by their opacity and saved at once,
// music stopped and started at once, who moves first (kept for the run, refused during
// a game and in the set-position mode of the game screen), the language (saved, the
// lobby re-localised, the dialog closed) and the version.
#include "tests/support/ScreenFixture.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Game/GUI/GUILobby.h"
#include "Classes/Game/GUI/GUISetting.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Classes/Game/GUI/StatisticsSheet.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Backend/Null/NullAudioBackend.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/LayerColor.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Puts every test on the open lobby, so the dialog appears above it and the language test can ask
// the same lobby what it shows afterwards.
class GUISettingTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Written before the lobby opens, so the lobby is built for language 0, whose texts carry
        // the VI_ prefix, whatever the record held before.
        g_userInfo->languageGame = 0;
        lobby = dynamic_cast<GUILobby*>(openScreen(LayerMgr::kLobby));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // `lobby` without checking it again.
        ASSERT_NE(lobby, nullptr);
    }
    // Runs half a second of frames before returning, so the tests tap a dialog that has had time
    // to appear. A wrong type is only recorded here, because the ASSERT macros need a function
    // returning void.
    GUISetting* open() {
        auto* dialog = dynamic_cast<GUISetting*>(g_layerMgr->showGUISetting());
        EXPECT_NE(dialog, nullptr);
        runSeconds(0.5f);
        return dialog;
    }
    // Hiding needs frames to take effect, so time is run here too; the next open() then starts
    // from a screen without an old dialog.
    void closeAll() {
        for (BaseLayer* d : layersOf(LayerMgr::kSetting))
            d->hideGUI();
        runSeconds(0.5f);
    }
    static uint8_t opacityOf(GUISetting* d, const char* name) { return d->getButton(name)->getOpacity(); }
    // A plain text search in the saved record: `field` has to be spelt as it is stored, quotes and
    // colon included, such as "languageGame":1.
    bool stored(const std::string& field) { return storedRecord().find(field) != std::string::npos; }

    GUILobby* lobby = nullptr;
};

TEST_F(GUISettingTest, EachSwitchIsOpaqueExactlyWhenOnAndEveryTapIsSavedAtOnce) {
    struct Switch {
        const char* button;
        int32_t UserInfo::*flag;
        const char* key;
        bool writtenWhenOff; // false: the record leaves the member out when off
    };
    const Switch switches[] = {{"btnMusic", &UserInfo::enableMusic, "enableMusic", true},
                               {"btnSound", &UserInfo::enableSound, "enableSound", true},
                               {"btnVibrate", &UserInfo::enableVibrate, "enableVibrate", true},
                               {"btnTurnBoard", &UserInfo::turnBoardEachMove, "turnBoardEachMove", false}};
    for (const Switch& s : switches) {
        for (int start : {1, 0}) {
            (*g_userInfo).*s.flag = start;
            GUISetting* dialog = open();
            EXPECT_EQ(opacityOf(dialog, s.button), start ? 255 : 0) << s.button << " " << start;
            tap(dialog->getButton(s.button));
            const int now = 1 - start;
            EXPECT_EQ((*g_userInfo).*s.flag, now) << s.button;
            EXPECT_EQ(opacityOf(dialog, s.button), now ? 255 : 0) << s.button;
            if (now || s.writtenWhenOff)
                EXPECT_TRUE(stored("\"" + std::string(s.key) + "\":" + std::to_string(now)))
                    << storedRecord();
            else
                EXPECT_FALSE(stored("\"" + std::string(s.key) + "\"")) << storedRecord();
            // The dialog stays open.
            runSeconds(0.5f);
            EXPECT_EQ(layersOf(LayerMgr::kSetting).size(), 1u) << s.button;
            closeAll();
        }
    }
}

TEST_F(GUISettingTest, MusicStopsAndStartsAtOnce) {
    auto owned = std::make_unique<platform::NullAudioBackend>();
    // The engine takes over the back end below, so a plain pointer is kept to ask it what is
    // playing.
    const platform::NullAudioBackend* audio = owned.get();
    platform::AudioEngine::instance().setBackend(std::move(owned));
    // playMusic obeys this switch, so it has to be on before the call or there would be no music
    // to stop.
    g_userInfo->enableMusic = 1;
    g_gameSound->playMusic();
    ASSERT_TRUE(audio->isMusicPlaying());
    GUISetting* dialog = open();
    tap(dialog->getButton("btnMusic"));
    EXPECT_FALSE(audio->isMusicPlaying());
    tap(dialog->getButton("btnMusic"));
    EXPECT_TRUE(audio->isMusicPlaying());
    closeAll();
    // Only after the last check, since `audio` must not be used once the engine has given up this
    // back end.
    platform::AudioEngine::instance().setBackend(nullptr);
}

TEST_F(GUISettingTest, TheChosenFirstMoveIsStoredAsAColourAndShownAgainWhenTheDialogReopens) {
    struct Case {
        const char* button;
        const char* image;
        int value;          // -1: random, 0 or 1
        const char* colour; // what the record stores
    };
    const Case cases[] = {{"btnComputer", "imgComputer", 1, "\"playerColour\":1"},
                          {"btnPlayer", "imgPlayer", 0, nullptr}, // red, the default, is not written
                          {"btnAuto", "imgAuto", -1, "\"playerColour\":2"}};
    for (const Case& c : cases) {
        GUISetting* dialog = open();
        tap(dialog->getButton(c.button));
        if (c.value >= 0) {
            EXPECT_EQ(g_userInfo->firstMove, c.value) << c.button;
        }
        EXPECT_TRUE(g_userInfo->firstMove == 0 || g_userInfo->firstMove == 1) << c.button;
        EXPECT_EQ(g_logic->humanColour(), g_userInfo->firstMove) << c.button;
        EXPECT_EQ(g_logic->playerTurn(), 0) << c.button; // red moves first, whoever plays it
        if (c.colour)
            EXPECT_TRUE(stored(c.colour)) << storedRecord();
        else
            EXPECT_FALSE(stored("playerColour")) << storedRecord();
        EXPECT_FALSE(dialog->getButton(c.button)->isEnabled()) << c.button;
        EXPECT_EQ(dialog->getRadioMarker()->getPosition(), dialog->getControl(c.image)->getPosition())
            << c.button;
        closeAll();
        // Reopened, the dialog shows the choice, random as random.
        dialog = open();
        EXPECT_FALSE(dialog->getButton(c.button)->isEnabled()) << c.button;
        EXPECT_EQ(dialog->getRadioMarker()->getPosition(), dialog->getControl(c.image)->getPosition())
            << c.button;
        closeAll();
    }
}

TEST_F(GUISettingTest, TheFirstMoveStaysInTheSetPositionModeOfTheGameScreen) {
    // (During a normal game the choice is the next game's: tests/Game/GUI/RoomColourTest.)
    g_userInfo->firstMove = 0;
    g_logic->setGameType(1);
    auto room = std::make_shared<BaseLayer>(LayerMgr::kRoom);
    g_layerMgr->replaceScene(room);
    runSeconds(0.7f);
    GUISetting* dialog = open();
    tap(dialog->getButton("btnComputer"));
    EXPECT_EQ(g_userInfo->firstMove, 0);
    EXPECT_TRUE(dialog->getButton("btnComputer")->isEnabled());
    EXPECT_NE(director().getRunningScene()->getChildByTag(Toast::kTag), nullptr);
}

TEST_F(GUISettingTest, SwitchingTheLanguageSavesItRelocalisesTheLobbyAndCloses) {
    GUISetting* dialog = open();
    EXPECT_EQ(dynamic_cast<platform::Text*>(dialog->getControl("lblTitle"))->getString(),
              LocalizedStrings::get("VI_TITLE_SETTING"));
    tap(dialog->getButton(GUISetting::kTagEnglish));
    EXPECT_EQ(g_userInfo->languageGame, 1);
    EXPECT_TRUE(stored("\"languageGame\":1")) << storedRecord();
    // Checked before any further frame runs: the lobby has to change within the tap. The English
    // animations are the ones ending in _e.
    EXPECT_EQ(lobby->getButtonEffect(0)->getDisplay()->getAnimation().currentAnimation(), "cotuon_e");
    EXPECT_EQ(lobby->getButtonEffect(2)->getDisplay()->getAnimation().currentAnimation(), "coup_e");
    runSeconds(0.5f);
    EXPECT_TRUE(layersOf(LayerMgr::kSetting).empty());

    // The first dialog closed itself after the switch, so the way back needs a new one, which must
    // now carry the English title.
    dialog = open();
    EXPECT_EQ(dynamic_cast<platform::Text*>(dialog->getControl("lblTitle"))->getString(),
              LocalizedStrings::get("EN_TITLE_SETTING"));
    tap(dialog->getButton(GUISetting::kTagVietnamese));
    EXPECT_EQ(g_userInfo->languageGame, 0);
    EXPECT_TRUE(stored("\"languageGame\":0")) << storedRecord();
    EXPECT_EQ(lobby->getButtonEffect(1)->getDisplay()->getAnimation().currentAnimation(), "cothe");
}

TEST_F(GUISettingTest, TheVersionLineJoinsNameAndCode) {
    GUISetting* dialog = open();
    // With name 1.2 and code 34 the line would read "Version: 1.2.34".
    const std::string expected = "Version: " + PlatformUtils::getAppVersionName() + "." +
                                 std::to_string(PlatformUtils::getAppVersionCode());
    EXPECT_EQ(dynamic_cast<platform::Text*>(dialog->getControl("lblVersion"))->getString(), expected);
    // Needed on its own: an empty name would change the expected text and the shown text alike,
    // and the comparison above would still pass.
    EXPECT_NE(PlatformUtils::getAppVersionName(), "");
}

TEST_F(GUISettingTest, TheCloseButtonTheFogAndTheBackKeyCloseWithoutChangingAnything) {
    const std::string before = storedRecord();
    // 0 is the close button, 1 a touch on the fog and 2 the back key; each gets a newly opened
    // dialog.
    for (int way = 0; way < 3; ++way) {
        GUISetting* dialog = open();
        if (way == 0) tap(dialog->getButton(GUISetting::kTagClose));
        if (way == 1) {
            // Began and Ended at one point make a tap, here near the corner of the screen and so
            // outside the dialog's box.
            director().dispatchTouch(platform::TouchPhase::Began, {20, 20});
            director().dispatchTouch(platform::TouchPhase::Ended, {20, 20});
        }
        if (way == 2) dialog->onBackKeyPress();
        runSeconds(0.5f);
        EXPECT_TRUE(layersOf(LayerMgr::kSetting).empty()) << way;
    }
    EXPECT_EQ(storedRecord(), before);
}

} // namespace

TEST_F(GUISettingTest, TheLanguageInUseStandsOut) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        g_userInfo->languageGame = language;
        GUISetting* dialog = open();
        const platform::Button* vi = dialog->getButton(GUISetting::kTagVietnamese);
        const platform::Button* en = dialog->getButton(GUISetting::kTagEnglish);
        ASSERT_NE(vi, nullptr);
        ASSERT_NE(en, nullptr);
        const platform::Color3B bright{255, 255, 255};
        EXPECT_EQ(vi->getColor(), language == 0 ? bright : GUISetting::kInactiveLanguage);
        EXPECT_EQ(en->getColor(), language == 1 ? bright : GUISetting::kInactiveLanguage);
        closeAll();
    }
}

// Over the lobby the settings open the statistics: each boss's and the total's wins,
// losses and draws as numbers and as a bar of three parts in proportion, and the set
// positions solved (with help apart), in both languages; Close closes the sheet.
TEST_F(GUISettingTest, TheStatisticsShowEachBossAndTheTotalWithBarsAndTheSetPositionsSolved) {
    g_userInfo->bossResults[0] = {3, 1, 0};
    g_userInfo->bossResults[5] = {0, 2, 2};
    g_userInfo->totalWin = 3;
    g_userInfo->totalLose = 3;
    g_userInfo->totalDraw = 2;
    g_userInfo->twoPlayerResults = {2, 1, 1};
    SetPositionProgress progress(*g_userInfo);
    progress.solved(1, false);
    progress.solved(2, true);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        g_userInfo->languageGame = language;
        GUISetting* dialog = open();
        ASSERT_NE(dialog->getButton(GUISetting::kTagStatistics), nullptr);
        EXPECT_EQ(dialog->getButton(GUISetting::kTagStatistics)->getTitleText(),
                  language == 0 ? "Thống kê" : "Statistics");
        tap(dialog->getButton(GUISetting::kTagStatistics));
        StatisticsSheet& sheet = dialog->statistics();
        ASSERT_TRUE(sheet.isOpen());
        ASSERT_NE(sheet.row(0), nullptr);
        EXPECT_EQ(sheet.row(0)->getString(),
                  (language == 0 ? "Tiểu Đồng" : "Page Boy") + std::string("   3 / 1 / 0"));
        EXPECT_EQ(sheet.row(5)->getString(), LocalizedStrings::getLocalization("LEVEL_5") + "   0 / 2 / 2");
        EXPECT_EQ(sheet.row(6)->getString(),
                  (language == 0 ? "Tất cả" : "All bosses") + std::string("   3 / 3 / 2"));
        const float w = StatisticsSheet::kBarWidth;
        using Bar = std::array<float, 3>; // win, draw, loss
        EXPECT_EQ(sheet.bar(0), (Bar{w * 0.75f, 0.f, w * 0.25f}));
        EXPECT_EQ(sheet.bar(1), (Bar{0.f, 0.f, 0.f})); // no games: an empty bar
        EXPECT_EQ(sheet.bar(5), (Bar{0.f, w * 0.5f, w * 0.5f}));
        EXPECT_EQ(sheet.bar(6), (Bar{w * 3 / 8, w * 2 / 8, w * 3 / 8}));
        // Two players apart, in the sides' names: red's wins, black's, the draws; the bar's
        // parts red, draw, black.
        ASSERT_NE(sheet.twoPlayerRow(), nullptr);
        EXPECT_EQ(sheet.twoPlayerRow()->getString(),
                  language == 0 ? "Đỏ 2   Đen 1   Hòa 1" : "Red 2   Black 1   Drawn 1");
        EXPECT_EQ(sheet.twoPlayerBar(), (Bar{w * 0.5f, w * 0.25f, w * 0.25f}));
        ASSERT_NE(sheet.setPositions(), nullptr);
        EXPECT_EQ(sheet.setPositions()->getString(), language == 0
                                                         ? "Thế cờ đã giải: 2 (có gợi ý: 1)"
                                                         : "Set positions solved: 2 (with help: 1)");
        tap(sheet.closeButton());
        EXPECT_FALSE(sheet.isOpen());
        closeAll();
    }
}

namespace {

// The box `node` covers on the screen.
platform::Rect worldBox(const platform::Node* node) {
    const platform::Size s = node->getContentSize();
    const platform::Vec2 low = node->convertToWorldSpace({0.f, 0.f});
    const platform::Vec2 high = node->convertToWorldSpace({s.width, s.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

bool covers(const platform::Rect& outer, const platform::Rect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

// Whether `node` and all its ancestors are shown.
bool shown(const platform::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// How far apart two colours are (the length of their difference in RGB).
float distance(platform::Color3B a, platform::Color3B b) {
    const float r = float(a.r) - float(b.r);
    const float g = float(a.g) - float(b.g);
    const float bl = float(a.b) - float(b.b);
    return std::sqrt(r * r + g * g + bl * bl);
}

} // namespace

// Over the settings the statistics sheet covers the whole dialog and takes every touch:
// the dialog is hidden under it, so neither a tap on the sheet over one of the dialog's
// controls nor the focus keys change anything; the back key, Enter, a tap on the fog
// beside the sheet or its Close button closes the sheet only (the dialog stays, its close
// button back), and the back key then closes the dialog.
TEST_F(GUISettingTest, TheStatisticsSheetCoversTheDialogAndClosesBeforeIt) {
    auto backKey = [this] {
        director().dispatchKey(platform::KeyCode::Back, true);
        director().dispatchKey(platform::KeyCode::Back, false);
        runSeconds(0.5f);
    };
    auto tapAt = [this](platform::Vec2 at) {
        director().dispatchTouch(platform::TouchPhase::Began, at);
        frames(1);
        director().dispatchTouch(platform::TouchPhase::Ended, at);
        frames(1);
    };
    struct Way {
        const char* name;
        std::function<void(StatisticsSheet&)> close;
    };
    const Way ways[] = {{"Close", [this](StatisticsSheet& sheet) { tap(sheet.closeButton()); }},
                        {"back key", [&](StatisticsSheet&) { backKey(); }},
                        {"Enter",
                         [this](StatisticsSheet&) {
                             director().dispatchKey(platform::KeyCode::Enter, true);
                             director().dispatchKey(platform::KeyCode::Enter, false);
                             frames(1);
                         }},
                        {"the fog", [&](StatisticsSheet& sheet) {
                             const platform::Rect box = worldBox(sheet.node());
                             tapAt({box.minX() / 2, box.minY() + box.size.height / 2});
                         }}};
    for (int language : {0, 1}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(language) + " " + way.name);
            g_userInfo->languageGame = language;
            g_userInfo->enableSound = 1;
            GUISetting* dialog = open();
            platform::Button* closeDialog = dialog->getButton(GUISetting::kTagClose);
            ASSERT_NE(closeDialog, nullptr);
            tap(dialog->getButton(GUISetting::kTagStatistics));
            StatisticsSheet& sheet = dialog->statistics();
            ASSERT_TRUE(sheet.isOpen());
            const platform::Rect box = worldBox(sheet.node());
            EXPECT_TRUE(covers(box, worldBox(dialog->getControl("imgSetting"))));
            EXPECT_TRUE(covers(box, worldBox(closeDialog)));
            EXPECT_FALSE(shown(closeDialog));
            tap(dialog->getButton("btnSound"));
            // Nor can the keyboard's focus reach the dialog's controls or the lobby's.
            for (platform::KeyCode key : {platform::KeyCode::Tab, platform::KeyCode::Down}) {
                director().dispatchKey(key, true);
                director().dispatchKey(key, false);
                frames(1);
            }
            EXPECT_EQ(g_userInfo->enableSound, 1);
            EXPECT_TRUE(sheet.isOpen());

            way.close(sheet);
            EXPECT_FALSE(sheet.isOpen());
            EXPECT_TRUE(shown(closeDialog));
            runSeconds(0.5f);
            ASSERT_EQ(layersOf(LayerMgr::kSetting).size(), 1u);
            EXPECT_FALSE(dialog->isClosing());
            backKey();
            EXPECT_TRUE(layersOf(LayerMgr::kSetting).empty() || dialog->isClosing());
            closeAll();
        }
    }
}

// The sheet reads well with no games at all: the Close button and its title at a size a
// player can read and tap, and each bar's empty track far from the sheet's colour and from
// the colour of every part that could fill it.
TEST_F(GUISettingTest, TheStatisticsCloseButtonIsReadableAndAnEmptyTrackStandsApartFromItsParts) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        g_userInfo->languageGame = language;
        GUISetting* dialog = open();
        tap(dialog->getButton(GUISetting::kTagStatistics));
        StatisticsSheet& sheet = dialog->statistics();
        ASSERT_TRUE(sheet.isOpen());
        platform::Button* close = sheet.closeButton();
        ASSERT_NE(close, nullptr);
        EXPECT_GE(worldBox(close).size.height, 56.f);
        ASSERT_NE(close->getTitleRenderer(), nullptr);
        const float title = worldBox(close->getTitleRenderer()).size.height;
        EXPECT_GE(title, 28.f);
        const platform::Color3B paper{SheetWidgets::kPaper.r, SheetWidgets::kPaper.g, SheetWidgets::kPaper.b};
        const platform::Color3B lacquer{178, 34, 34};
        const platform::Color3B black{30, 30, 34};
        for (int row = 0; row < StatisticsSheet::kRows; ++row) {
            ASSERT_NE(sheet.track(row), nullptr) << row;
            EXPECT_EQ(sheet.bar(row), (std::array<float, 3>{0.f, 0.f, 0.f})) << row;
            EXPECT_FLOAT_EQ(sheet.track(row)->getContentSize().width, StatisticsSheet::kBarWidth);
            const platform::Color3B track = sheet.track(row)->getColor();
            EXPECT_GE(distance(track, sheet.node()->getColor()), 100.f) << row;
            for (int part = 0; part < 3; ++part) {
                ASSERT_NE(sheet.barPart(row, part), nullptr) << row << " " << part;
                EXPECT_GE(distance(track, sheet.barPart(row, part)->getColor()), 100.f) << row << " " << part;
            }
            // The two players' colours too (red's lacquer, black's).
            for (platform::Color3B side : {paper, lacquer, black})
                EXPECT_GE(distance(track, side), 100.f) << row;
        }
        closeAll();
    }
}
