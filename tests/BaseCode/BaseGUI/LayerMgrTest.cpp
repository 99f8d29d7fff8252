/*
 * Drives a LayerMgr through whole screen changes and checks what it builds, shows, forwards to and
 * destroys. The fixture registers creators that make ProbeLayer objects and note the layout path
 * they were given, keeping only weak references to the layers. A test asks the manager for a
 * screen or dialog, runs frames so that the fade can finish, then reads the probes, the notes and
 * the director's running scene. Since the scene tree alone owns the layers, an expired reference
 * means that the manager really let a screen go.
 */
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Platform/Scene/Scene.h"
#include "tests/BaseCode/BaseGUI/LayerFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using guitest::ProbeLayer;

class LayerMgrTest : public guitest::LayerTest {
protected:
    // The base set-up has to run first because it prepares the director and scene used here. Both
    // are then emptied, so each test starts with no running scene and the first one comes from the
    // manager.
    void SetUp() override {
        LayerTest::SetUp();
        mgr = LayerMgr::create();
        // Scenes of the manager replace the fixture's.
        scene_.reset();
        director().reset();
    }
    // Reverse order of the set-up: the director gives up its scenes, and the screens in them,
    // while the manager still exists.
    void TearDown() override {
        director().reset();
        mgr.reset();
        LayerTest::TearDown();
    }

    // Registers probe layers for `ids`; each made layer is remembered by id.
    void registerProbes(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids)
            mgr->registerLayer(id, [this](int32_t layerId, const std::string& layout) {
                // The creator writes into the fixture through the captured pointer, so it may run
                // only while the test object lives.
                layouts[layerId] = layout;
                auto layer = ProbeLayer::create(layerId);
                made[layerId] = layer;
                return layer;
            });
    }
    // Gives null for a layer that was destroyed or never made; asking for an unknown id also adds
    // an empty entry to the map. The raw pointer is good only while the scene tree holds the
    // layer.
    ProbeLayer* madeLayer(int32_t id) { return made[id].lock().get(); }

    std::unique_ptr<LayerMgr> mgr;
    // Weak on purpose: a shared pointer here would keep old screens alive and the expired() checks
    // would fail.
    std::map<int32_t, std::weak_ptr<ProbeLayer>> made;
    std::map<int32_t, std::string> layouts;
};

TEST_F(LayerMgrTest, MissingCreatorsAreLoggedAndKeepTheCurrentScreen) {
    // No creator is registered yet, so there is no first screen and the id stays at -1.
    mgr->runGameScene();
    EXPECT_EQ(mgr->getMainLayer(), nullptr);
    EXPECT_EQ(mgr->getMainLayerId(), -1);

    registerProbes({1});
    mgr->runGameScene();
    EXPECT_EQ(mgr->getMainLayerId(), 1);
    EXPECT_EQ(layouts[1], "res/GUILogo.csb");
    EXPECT_EQ(mgr->replaceScene(4), nullptr);
    EXPECT_EQ(mgr->replaceScene(3), nullptr) << "3 is no screen";
    EXPECT_EQ(mgr->showGUISetting(), nullptr);
    EXPECT_EQ(mgr->showDialogBox("hello"), nullptr);
    // Longer than the 0.3 s fade, so a scene change started by one of the failed calls would have
    // shown by now.
    frames(30);
    EXPECT_EQ(mgr->getMainLayer(), madeLayer(1));

    // Differs from the cases above: a creator is registered for 4, but it returns null.
    mgr->registerLayer(4, [](int32_t, const std::string&) { return std::shared_ptr<BaseLayer>(); });
    EXPECT_EQ(mgr->replaceScene(4), nullptr) << "a creator that fails keeps the screen too";
    EXPECT_EQ(mgr->getMainLayerId(), 1);
}

TEST_F(LayerMgrTest, ReplacingTheSceneFadesForPointThreeSecondsAndDestroysTheOldScreen) {
    registerProbes({1, 2, 4, 5});
    mgr->runGameScene();
    ProbeLayer* logo = madeLayer(1);
    ASSERT_NE(logo, nullptr);
    int ticks = 0;
    // The schedule belongs to the old screen, so its counter shows whether replacing the scene
    // cancels it at once or only when the screen is destroyed.
    platform::Scheduler::instance().schedule(logo, "tick", [&](float) { ++ticks; });

    BaseLayer* loading = mgr->replaceScene(2);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(layouts[2], "res/GUILoading.csb");
    EXPECT_EQ(mgr->getMainLayer(), loading);
    EXPECT_TRUE(director().isInTransition());
    // At 60 frames a second this is about 0.17 s, the middle of the fade; ten more frames make
    // 0.33 s.
    frames(10);
    EXPECT_EQ(ticks, 0) << "the old screen's schedule is cancelled";
    EXPECT_FALSE(made[1].expired()) << "still fading out";
    frames(10); // past 0.3 s
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(made[1].expired());

    // No frame runs between these two calls, so the room is asked for while the fade to the lobby
    // is still going on.
    EXPECT_EQ(mgr->showLobby()->getLayerId(), 4);
    EXPECT_EQ(mgr->showRoom()->getLayerId(), 5);
    EXPECT_EQ(layouts[5], "res/GUIRoom.csb");
}

TEST_F(LayerMgrTest, TheSettingsDialogIsAChildOfTheLobbyAndGoesWithItOnTheNextReplace) {
    registerProbes({4, 5, 102});
    mgr->showLobby();
    frames(30);
    ProbeLayer* lobby = madeLayer(4);
    BaseLayer* settings = mgr->showGUISetting();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getParent(), lobby);
    EXPECT_EQ(layouts[102], "res/GUISetting.csb");
    EXPECT_EQ(mgr->getMainLayer(), lobby) << "a dialog never becomes the main layer";
    frames(20);
    EXPECT_EQ(madeLayer(102)->count("afterShowGUI"), 1u) << "shown with showGUI";

    mgr->showRoom();
    frames(30);
    // The dialog was a child of the lobby, so nothing else holds it once the lobby is gone.
    EXPECT_TRUE(made[4].expired());
    EXPECT_TRUE(made[102].expired());
}

TEST_F(LayerMgrTest, DialogsOnTheMainLayerGetTheirTagsAndTheMessageBoxSitsOnTheScene) {
    registerProbes({4, 103, 104, 105});
    std::string shownText;
    bool question = false;
    mgr->registerMessageDialog([&](int32_t id, const std::string& layout, const std::string& text,
                                   std::function<void(int)> onResult) {
        EXPECT_EQ(layout, "res/GUIDialog.csb");
        shownText = text;
        // An empty std::function converts to false, so this tells a plain notice from a box that
        // expects an answer.
        question = static_cast<bool>(onResult);
        return ProbeLayer::create(id);
    });
    mgr->showLobby();
    frames(30);
    EXPECT_EQ(mgr->showVote()->getTag(), 103);
    EXPECT_EQ(mgr->showBossLevel()->getTag(), 104);
    // Unlike the two dialogs above, this one keeps the common layer tag and not its id, 105.
    EXPECT_EQ(mgr->showEndGame()->getTag(), BaseLayer::kLayerTag);
    EXPECT_EQ(layouts[103], "res/GUIRateGame.csb");

    BaseLayer* notice = mgr->showDialogBox("Coming soon");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(shownText, "Coming soon");
    EXPECT_FALSE(question);
    EXPECT_EQ(notice->getParent(), director().getRunningScene());
    EXPECT_EQ(notice->getLocalZOrder(), LayerMgr::kMessageBoxZOrder);
    mgr->showDialogBox("Leave?", [](int) {});
    EXPECT_TRUE(question);
    EXPECT_EQ(mgr->getMainLayerId(), 4);
}

TEST_F(LayerMgrTest, ForwardingReachesScreensOfIdOneAndUpAndLanguageOnlyTheLobbyAndRoom) {
    struct Case {
        int32_t id;
        bool ticked;
        bool relocalised;
    };
    // Id 0 lies just below the lowest id that is served and gets nothing; 1 and 2 get time,
    // actions and refreshes but no language change.
    const Case cases[] = {
        {1, true, false}, {2, true, false}, {4, true, true}, {5, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        auto screen = ProbeLayer::create(c.id);
        ASSERT_NE(screen, nullptr);
        // Drops what was recorded while the layer was made, so the count below covers the
        // forwarding alone.
        screen->events.clear();
        mgr->setMainLayer(screen.get());
        mgr->updateByTime(0.1f);
        mgr->updateByAction(1008, Payload());
        mgr->updateUI();
        mgr->localization();
        EXPECT_EQ(screen->ticks, c.ticked ? 1 : 0) << "id " << c.id;
        EXPECT_EQ(screen->actions.size(), c.ticked ? 1u : 0u) << "id " << c.id;
        EXPECT_EQ(screen->refreshes, c.ticked ? 1 : 0) << "id " << c.id;
        EXPECT_EQ(screen->count("localization"), c.relocalised ? 1u : 0u) << "id " << c.id;
        // The manager was given a raw pointer and the screen dies at the end of this pass, so it
        // is taken back first.
        mgr->setMainLayer(nullptr);
    }
    // Nothing to forward to: nothing happens.
    mgr->updateByTime(0.1f);
    mgr->localization();
}

TEST_F(LayerMgrTest, WithoutAMainLayerTheScreenTaggedOneHundredStandsIn) {
    auto scene = platform::Scene::create();
    auto screen = ProbeLayer::create(4);
    // Taken before the move below, which leaves `screen` empty.
    BaseLayer* raw = screen.get();
    scene->addChild(std::move(screen));
    director().runWithScene(scene);
    EXPECT_EQ(mgr->getMainLayer(), raw);
    EXPECT_EQ(mgr->getMainLayerId(), -1) << "the id is the main layer's, and there is none";
}

TEST_F(LayerMgrTest, AMainLayerWhoseSceneIsGoneIsNoLongerUsed) {
    registerProbes({1});
    mgr->runGameScene();
    EXPECT_EQ(mgr->getMainLayerId(), 1);
    director().reset(); // the scene, and the screen with it, are destroyed
    EXPECT_EQ(mgr->getMainLayerId(), -1);
    // Runs after the screen's destruction, so it must find no target.
    mgr->updateByTime(0.1f);
}

} // namespace
