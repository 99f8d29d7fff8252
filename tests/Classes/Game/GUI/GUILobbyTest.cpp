// The lobby: its three mode controls and their effects in both languages, what each
// mode does, the guard against double starts, the settings button, the exit question
// on the back key, and the banner.
#include "tests/support/EnvVar.h"
#include "tests/support/ScreenFixture.h"

#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Engine/Ads/AdMobHandler.h"
#include "Classes/Engine/GUI/GUIDialog.h"
#include "Classes/Game/GUI/GUILobby.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Plugins/PluginFramework.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen or dialog that only records what reaches it (no layout).
class Stand : public BaseLayer {
public:
    explicit Stand(int32_t id) : BaseLayer(id) {}
    // Only the action number is kept, in order of arrival, so a test can compare the whole
    // sequence; the payload is dropped.
    void updateByAction(int32_t action, const Payload&) override { actions.push_back(action); }
    std::vector<int32_t> actions;
};

class GUILobbyTest : public testsupport::ScreenFixture {
protected:
    // The language is stored before the screen opens, so the lobby is built in it: 0 gives the
    // Vietnamese texts, 1 the English ones.
    GUILobby* openLobby(int language) {
        g_userInfo->languageGame = language;
        auto* lobby = dynamic_cast<GUILobby*>(openScreen(LayerMgr::kLobby));
        EXPECT_NE(lobby, nullptr);
        return lobby;
    }
    // Records every dialog or screen of `id` that the layer manager makes.
    void standIn(int32_t id) {
        // The lambda holds the fixture's this, and the layer is noted in `made` before it is
        // handed over, so `made.size()` counts how often the factory ran, not how many layers are
        // still open.
        g_layerMgr->registerLayer(id, [this](int32_t layerId, const std::string&) {
            auto layer = std::make_shared<Stand>(layerId);
            made.push_back(layer.get());
            return layer;
        });
    }
    // Press and release on a mode control.
    void release(GUILobby* lobby, const char* control) { tap(lobby->getControl(control)); }

    static std::string animationOf(BaseAnimation* effect) {
        return effect->getDisplay()->getAnimation().currentAnimation();
    }
    static double frameOf(BaseAnimation* effect) {
        return effect->getDisplay()->getAnimation().currentFrame();
    }

    // Plain pointers that own nothing: the shared_ptr returned by the factory keeps a layer alive,
    // so an entry may be used only while its layer is still held elsewhere.
    std::vector<Stand*> made;
};

TEST_F(GUILobbyTest, TheModeEffectsPlayTheNamesOfTheLanguageAtFramesZeroTwentyAndForty) {
    struct Case {
        int language;
        std::vector<std::string> names;
    };
    // The order of the names matters: entry i is compared with getButtonEffect(i), the same order
    // as `starts` and `controls` below.
    const Case cases[] = {{0, {"cotuong", "cothe", "coup"}}, {1, {"cotuon_e", "cothe_e", "coup_e"}}};
    for (const Case& c : cases) {
        GUILobby* lobby = openLobby(c.language);
        // Played from the start again: the frames stand where each was started.
        lobby->localization();
        // No frame is run between localization() and these checks, so the effects must stand
        // exactly at 0, 20 and 40; a single frame in between would move them beyond the 1e-6
        // tolerance.
        const double starts[] = {0, 20, 40};
        for (size_t i = 0; i < 3; ++i) {
            BaseAnimation* effect = lobby->getButtonEffect(i);
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(animationOf(effect), c.names[i]) << c.language;
            EXPECT_NEAR(frameOf(effect), starts[i], 1e-6) << c.names[i];
            EXPECT_TRUE(effect->isPlaying()) << c.names[i];
        }
        // Each effect sits at the centre of its control.
        const char* controls[] = {"imgCoTuong", "imgCoThe", "imgCoUp"};
        for (size_t i = 0; i < 3; ++i) {
            platform::Node* control = lobby->getControl(controls[i]);
            EXPECT_EQ(lobby->getButtonEffect(i)->getParent(), control);
            // A child's position is measured in its parent's space, so the centre is half the
            // control's own width, wherever the control itself lies on the screen.
            EXPECT_FLOAT_EQ(lobby->getButtonEffect(i)->getPositionX(),
                            control->getContentSize().width * 0.5f);
        }
    }
}

TEST_F(GUILobbyTest, ComingSoonIsGreyAndTheLogoEffectStandsInForItsPlaceholder) {
    GUILobby* lobby = openLobby(0);
    EXPECT_TRUE(lobby->getControl("imgCoUp")->isGrayscale());
    EXPECT_FALSE(lobby->getControl("imgCoTuong")->isGrayscale());
    platform::Node* placeholder = lobby->getControl("imgLogo");
    EXPECT_FALSE(placeholder->isVisible());
    BaseAnimation* logo = nullptr;
    // The logo effect is looked for among the placeholder's siblings, as it has no getter used
    // here. The mode effects don't get in the way, because they are children of their controls and
    // not of this parent.
    for (const auto& child : placeholder->getParent()->getChildren())
        if (auto* effect = dynamic_cast<BaseAnimation*>(child.get())) logo = effect;
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), placeholder->getPosition());
    EXPECT_EQ(animationOf(logo), "logo");
}

TEST_F(GUILobbyTest, CoTuongOpensOneBossDialogEvenWhenReleasedTwice) {
    standIn(LayerMgr::kBossLevel);
    GUILobby* lobby = openLobby(0);
    release(lobby, "imgCoTuong");
    // The release sets the guard at once, while the dialog only comes after the press animation;
    // the guard covers that gap.
    EXPECT_TRUE(lobby->isTouchGameMode());
    release(lobby, "imgCoTuong"); // within the 0.2 s press animation
    runSeconds(0.5f);
    // Two releases but one layer made: the second was dropped by the guard. Stopping here on
    // failure also protects the `made[0]` reads below.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getParent(), lobby);
    EXPECT_EQ(made[0]->getTag(), LayerMgr::kBossLevel);
    // The guard must be down again once the dialog is there, or the lobby would take no further
    // mode.
    EXPECT_FALSE(lobby->isTouchGameMode());
    EXPECT_FLOAT_EQ(lobby->getControl("imgCoTuong")->getScale(), 1.0f);
}

TEST_F(GUILobbyTest, CoTuongWithoutABossDialogLeavesTheLobbyWorking) {
    // With an empty factory there is no opponent dialog to make, so the pending action has to end
    // without one and still clear the guard.
    g_layerMgr->registerLayer(LayerMgr::kBossLevel, nullptr);
    GUILobby* lobby = openLobby(0);
    release(lobby, "imgCoTuong");
    runSeconds(0.5f);
    EXPECT_EQ(g_layerMgr->getMainLayer(), lobby);
    EXPECT_FALSE(lobby->isTouchGameMode());
    // The next mode is still accepted.
    release(lobby, "imgCoUp");
    EXPECT_TRUE(lobby->isTouchGameMode());
}

TEST_F(GUILobbyTest, CoTheAsksTheControllerToJoinAndTheRoomReplacesTheLobby) {
    standIn(LayerMgr::kRoom);
    GUILobby* lobby = openLobby(1);
    release(lobby, "imgCoThe");
    // The change of screen takes some frames after the release, so the test polls for it instead
    // of checking at once.
    EXPECT_TRUE(runUntil([&] { return g_layerMgr->getMainLayerId() == LayerMgr::kRoom; }, 120));
    EXPECT_EQ(g_logic->getGameType(), 1);
    ASSERT_EQ(made.size(), 1u);
    runSeconds(0.2f);
    // The room was told it has been entered.
    EXPECT_EQ(made[0]->actions, std::vector<int32_t>{LogicGame::SCREEN_ENTERED});
    (void)lobby;
}

TEST_F(GUILobbyTest, CoUpShowsComingSoonAFifthOfASecondLaterAndLeavesTheGameTypeAtTwo) {
    g_userInfo->languageGame = 1;
    GUILobby* lobby = openLobby(1);
    release(lobby, "imgCoUp");
    // Press animation 0.2 s, then 0.1 s.
    runSeconds(0.2f);
    // At 0.2 s the box is not due yet; the next 0.3 s bring the total to 0.5 s, well past the 0.3
    // s at which it is.
    EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty());
    runSeconds(0.3f);
    auto boxes = layersOf(LayerMgr::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    auto* dialog = dynamic_cast<GUIDialog*>(boxes[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dynamic_cast<platform::Text*>(dialog->getControl("txtMessage"))->getString(),
              LocalizedStrings::get("EN_COMING_SOON"));
    EXPECT_FALSE(dialog->getButton(GUIDialog::kTagConfirm)->isVisible()); // a notice
    // The type is set by the release although no game starts, and it stays at 2 after the notice.
    EXPECT_EQ(g_logic->getGameType(), 2);
    EXPECT_EQ(g_layerMgr->getMainLayer(), lobby);
    EXPECT_FALSE(lobby->isTouchGameMode());
}

TEST_F(GUILobbyTest, ACancelledTouchClearsTheGuardOnlyWhileItIsSet) {
    standIn(LayerMgr::kBossLevel);
    GUILobby* lobby = openLobby(0);
    platform::Node* coTuong = lobby->getControl("imgCoTuong");
    const auto at = centreOf(coTuong);
    // Slid off before any release: nothing happens.
    director().dispatchTouch(platform::TouchPhase::Began, at);
    frames(1);
    // Only y changes, to 40, which takes the finger off the control; the touch then ends outside
    // it and so doesn't count as a release.
    director().dispatchTouch(platform::TouchPhase::Moved, {at.x, 40});
    director().dispatchTouch(platform::TouchPhase::Ended, {at.x, 40});
    runSeconds(0.5f);
    EXPECT_FALSE(lobby->isTouchGameMode());
    EXPECT_TRUE(made.empty());
    // A cancel while a release is pending clears the guard: the next release is taken.
    lobby->onControlTouchEnded(static_cast<platform::Widget*>(coTuong), GUILobby::kTagCoTuong);
    // The handlers are called directly and no frame runs until both releases are in, so the first
    // action is still pending when the cancel and the second release arrive.
    EXPECT_TRUE(lobby->isTouchGameMode());
    lobby->onControlTouchCanceled(static_cast<platform::Widget*>(coTuong), GUILobby::kTagCoTuong);
    EXPECT_FALSE(lobby->isTouchGameMode());
    lobby->onControlTouchEnded(static_cast<platform::Widget*>(coTuong), GUILobby::kTagCoTuong);
    runSeconds(0.5f);
    // Both pending actions ran; the second found the opponent dialog open and did not
    // stack another.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(layersOf(LayerMgr::kBossLevel).size(), 1u);
}

TEST_F(GUILobbyTest, TheBackKeyAsksToLeaveAndOverTheQuestionCancelsIt) {
    GUILobby* lobby = openLobby(0);
    auto backKey = [this] {
        director().dispatchKey(platform::KeyCode::Back, true);
        director().dispatchKey(platform::KeyCode::Back, false);
        runSeconds(0.5f);
    };
    director().dispatchKey(platform::KeyCode::Back, true);
    runSeconds(0.2f);
    EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty()); // only on release
    director().dispatchKey(platform::KeyCode::Back, false);
    runSeconds(0.5f);
    auto boxes = layersOf(LayerMgr::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(dynamic_cast<platform::Text*>(boxes[0]->getControl("txtMessage"))->getString(),
              LocalizedStrings::get("VI_ASK_OUT_GAME"));
    // The back key over the question is its cancel: it closes, the game goes on.
    backKey();
    EXPECT_TRUE(layersOf(LayerMgr::kMessageBox).empty());
    // The frame counter shows whether the loop still runs: all 30 requested frames must be counted
    // after a cancel, fewer than 30 after OK.
    const uint64_t before = director().getTotalFrames();
    director().runFrames(30);
    EXPECT_EQ(director().getTotalFrames() - before, 30u);
    // Asked again, OK ends the frame loop.
    backKey();
    // Fetched anew, since the earlier list points to the question that has closed.
    boxes = layersOf(LayerMgr::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    const auto ok = centreOf(boxes[0]->getButton(GUIDialog::kTagConfirm));
    // Press and release are sent with no frame run by the test between them and the reading of
    // `atOk`, so the count starts right at the answer.
    director().dispatchTouch(platform::TouchPhase::Began, ok);
    director().dispatchTouch(platform::TouchPhase::Ended, ok);
    const uint64_t atOk = director().getTotalFrames();
    director().runFrames(30);
    EXPECT_LT(director().getTotalFrames() - atOk, 30u);
    (void)lobby;
}

TEST_F(GUILobbyTest, TheSettingsButtonOpensTheSettingsOnTheLobby) {
    GUILobby* lobby = openLobby(0);
    tap(lobby->getButton(GUILobby::kTagSetting));
    runSeconds(0.5f);
    auto settings = layersOf(LayerMgr::kSetting);
    ASSERT_EQ(settings.size(), 1u);
    // The dialog hangs on the lobby as its child; it doesn't replace the main layer.
    EXPECT_EQ(settings[0]->getParent(), lobby);
}

TEST_F(GUILobbyTest, TheLobbyShowsTheBannerOnceItIsBuilt) {
    platform::AdPlugin& ads = platform::PluginFramework::instance().ads();
    {
        // The inner block limits the test setting to the initPlugins() call, which is where it has
        // to be in force.
        testsupport::EnvVar testAds(platform::AdPlugin::kTestSetting, "1");
        AdMobHandler::initPlugins();
    }
    runSeconds(0.1f);
    EXPECT_EQ(ads.getPlaceholder(AdMobHandler::kBanner), nullptr); // nobody asked for it yet
    openLobby(0);
    // The banner appears some time after the lobby opens, hence the polling; the null check above
    // proves that initialising alone didn't request it.
    EXPECT_TRUE(runUntil([&] { return ads.getPlaceholder(AdMobHandler::kBanner) != nullptr; }, 240));
    // The plugin belongs to a process-wide instance, so the banner is hidden and the mode set to
    // None to keep this test's state from reaching the ones that run after it.
    ads.hide(AdMobHandler::kBanner);
    ads.init(platform::AdPlugin::Mode::None);
}

} // namespace
