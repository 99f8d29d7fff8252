/*
 * Drives a layer loaded from a layout file through its life: creation and scaling, button presses,
 * lookups, the fog behind it, showing and hiding, the back key, whole-layer touch, text entry and
 * focus keys. The usual test puts a probe layer on the running scene, sends touches or keys
 * through the director, steps frames where an effect needs time, then reads the hook names the
 * probe recorded. Click sounds are written into that same record, so their order against the hooks
 * can be checked. This holds only for the layer last made with addProbe, while the separate list
 * of sounds collects them for any layer.
 */
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "Platform/Backend/BackendFactory.h"
#include "Platform/Scene/KeyCode.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FocusRing.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextField.h"
#include "tests/BaseCode/BaseGUI/LayerFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::LayerTest;
using guitest::ProbeLayer;
using platform::TouchPhase;

// Every descendant of `node` has opacity `expected`.
::testing::AssertionResult subtreeOpacityIs(const platform::Node* node, int expected) {
    // Depth-first walk that checks a child before going below it, so the message names the first
    // mismatch met. The starting node itself is not compared, and a node without children passes.
    for (const auto& child : node->getChildren()) {
        if (child->getOpacity() != expected)
            return ::testing::AssertionFailure() << "\"" << child->getName() << "\" has opacity "
                                                 << int(child->getOpacity()) << ", not " << expected;
        // A failure from a deeper level goes up unchanged, so it still names the node that differs
        // and not its ancestors.
        auto below = subtreeOpacityIs(child.get(), expected);
        if (!below) return below;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(LayerTest, InitTagsTheLayerPlacesTheRootAndRunsTheSubclassHooksInOrder) {
    ProbeLayer* layer = addProbe(102);
    EXPECT_EQ(layer->getTag(), BaseLayer::kLayerTag);
    EXPECT_EQ(layer->getLayerId(), 102);
    platform::Node* root = layer->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), layer);
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    // 360 and 640 are half of the 720 by 1280 layout, so the root is placed at the middle of the
    // area and not at its corner.
    EXPECT_FLOAT_EQ(root->getPosition().x, 360.f);
    EXPECT_FLOAT_EQ(root->getPosition().y, 640.f);
    EXPECT_FLOAT_EQ(root->getContentSize().height, 1280.f);
    // The layout pass ran: the top panel holds the upper half.
    EXPECT_FLOAT_EQ(layer->getControl("pTop")->getPosition().y, 640.f);
    // customButton once per button of the layout (nested ones too), before initGUI.
    EXPECT_EQ(layer->customButtons, 3);
    // The whole record is compared, so this also shows that creating a layer runs neither
    // afterShowGUI nor any touch hook.
    EXPECT_EQ(layer->events, (std::vector<std::string>{"initGUI", "localization"}));
    EXPECT_TRUE(layer->getButton(1)->isPressedActionEnabled());
}

// A failed load is reported by a null pointer, not by a layer without a root, so whoever creates a
// layer from a file has to test the result.
TEST_F(LayerTest, ALayoutThatCannotBeLoadedGivesNoLayer) {
    EXPECT_EQ(ProbeLayer::create(4, "gui/none.csb"), nullptr);
    EXPECT_EQ(ProbeLayer::create(4, "gui/broken.csb"), nullptr);
}

TEST_F(LayerTest, CustomPropertiesScaleByTheVisibleArea) {
    // A narrow screen shown at fixed height: the visible width is 540 of the 720 points.
    director().setBackend(platform::BackendFactory::createNullVideo({540.f, 1280.f}));
    // With the height fixed, 1280 points fill 1280 and the vertical scale is 1, while the width
    // gives 540 / 720 = 0.75. The uniform scale is expected to equal the smaller of the two.
    director().setDesignResolution(720.f, 1280.f, platform::ResolutionPolicy::FixedHeight);
    // This layer is never added to the scene, so the local shared pointer is what keeps it alive
    // during the checks.
    auto layer = ProbeLayer::create(4);
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getHorizontalScale(), 0.75f);
    EXPECT_FLOAT_EQ(layer->getUniformScale(), 0.75f);
    EXPECT_FLOAT_EQ(layer->getVerticalScale(), 1.f);
    struct Case {
        const char* name;
        float sx, sy;
    };
    // The expected pairs are the final scales in x and y. Note imgIcon: it ends at 0.75 in y
    // although the vertical scale is 1, so its property does not simply apply the vertical scale.
    const Case cases[] = {
        {"btnPlay", 0.75f, 0.75f}, // ""
        {"lblTitle", 0.75f, 1.f},  // "scale"
        {"imgIcon", 1.f, 0.75f},   // "scaleY"
        {"imgKeep", 2.f, 2.f},     // any other string keeps the layout's scale
        {"pTop", 1.f, 1.f},        // no custom property
    };
    for (const Case& c : cases) {
        // By the walk over the descendants: the root itself is named "btnPlay".
        platform::Node* node = layer->getControlByName(c.name, layer->getRoot());
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy) << c.name;
    }
}

TEST_F(LayerTest, AButtonReleasedOnItselfPlaysTheClickOnceBeforeTheReleaseHook) {
    ProbeLayer* layer = addProbe();
    const platform::Vec2 at = centreOf(layer->getButton(1));
    touch(TouchPhase::Began, at);
    // Both moves stay within a few points of the centre, so the press stays with the button, and
    // each of them must give its own "moved" entry.
    touch(TouchPhase::Moved, at + platform::Vec2{3.f, 2.f});
    touch(TouchPhase::Moved, at + platform::Vec2{4.f, 1.f});
    touch(TouchPhase::Ended, at + platform::Vec2{4.f, 1.f});
    // The sound entry comes from the fixture's effect player, which writes into the probe's
    // record. Its place between the last move and the release is what proves the click is played
    // before the hook runs.
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"initGUI", "localization", "began 1", "moved 1", "moved 1",
                                        "sound sound/ButtonClick.mp3", "release 1"}));
}

TEST_F(LayerTest, APressThatLeavesTheButtonPlaysNothingAndReleasesNothing) {
    ProbeLayer* layer = addProbe();
    const platform::Vec2 at = centreOf(layer->getButton(1));
    touch(TouchPhase::Began, at);
    // The point near the corner is off the button, and the finger is lifted there. The press was
    // still reported, so a subclass cannot count on each onButtonBegan being followed by
    // onButtonRelease.
    touch(TouchPhase::Moved, {5.f, 5.f});
    touch(TouchPhase::Ended, {5.f, 5.f});
    EXPECT_EQ(layer->count("began 1"), 1u);
    EXPECT_EQ(layer->count("release 1"), 0u);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(LayerTest, LookupsByTagSkipButtonsInsideButtonsAndByNameNeverReturnTheStart) {
    ProbeLayer* layer = addProbe();
    platform::Node* root = layer->getRoot();
    // The search by tag finds btnOuter but does not look inside it, so a nested button has to be
    // fetched by name.
    EXPECT_EQ(layer->getButton(2), layer->getControl("btnOuter"));
    EXPECT_EQ(layer->getButton(3), nullptr) << "btnInner sits inside btnOuter";
    EXPECT_NE(layer->getButton("btnInner"), nullptr) << "by name the widget search enters buttons";
    EXPECT_EQ(layer->getButton(99), nullptr);

    // The root itself is named "btnPlay": the walk over its descendants finds the button.
    platform::Node* byName = layer->getControlByName("btnPlay", root);
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(byName, root);
    EXPECT_EQ(byName, layer->getButton(1));
    // Without a start node getControlByName gives null; it does not fall back to the root.
    EXPECT_EQ(layer->getControlByName("btnPlay", nullptr), nullptr);

    // A name outside `parent` is still found: the fallback searches the whole layout.
    platform::Node* top = layer->getControl("pTop");
    EXPECT_EQ(layer->getControl("imgIcon", top), layer->getImage("imgIcon"));
    // Same name and same start as the line above, but getControlByName stays below the node it is
    // given. It suits a check that a control really sits inside a panel, which getControl cannot
    // answer.
    EXPECT_EQ(layer->getControlByName("imgIcon", top), nullptr);

    // The typed lookups give null for a control of another type.
    EXPECT_NE(layer->getLabel("lblTitle"), nullptr);
    // imgIcon exists but is no label. A null from a typed lookup can therefore mean a wrong type
    // as well as a missing name.
    EXPECT_EQ(layer->getLabel("imgIcon"), nullptr);
    EXPECT_NE(layer->getParticle("particle"), nullptr);
    EXPECT_EQ(layer->getControl("nothing"), nullptr);
}

TEST_F(LayerTest, ASecondFogKeepsTheFirstWithItsOpacityAndCallback) {
    ProbeLayer* layer = addProbe(102);
    int firstTaps = 0, secondTaps = 0;
    // Each call gets its own counter, so the tap below shows which callback the fog kept.
    layer->enableFog(true, 255.f, [&] { ++firstTaps; });
    ModalLayer* fog = layer->getFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getParent(), layer);
    // The order of -1 sorts the fog behind siblings of order 0 or more, so it does not cover the
    // controls.
    EXPECT_EQ(fog->getLocalZOrder(), -1);
    // Asking again while a fog exists changes nothing: same node, opacity still 255 and not 10,
    // first callback still in place. To change the fog, it has to be switched off first.
    layer->enableFog(true, 10.f, [&] { ++secondTaps; });
    EXPECT_EQ(layer->getFog(), fog);
    EXPECT_EQ(fog->getOpacity(), 255);

    // A tap where no control is reaches the fog, which swallows it.
    touch(TouchPhase::Began, {700.f, 20.f});
    touch(TouchPhase::Ended, {700.f, 20.f});
    EXPECT_EQ(firstTaps, 1);
    EXPECT_EQ(secondTaps, 0);

    // Switching off removes the node from the layer instead of hiding it, so a fog pointer fetched
    // earlier must not be used after this.
    layer->enableFog(false);
    EXPECT_EQ(layer->getFog(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "only the root is left";
}

TEST_F(LayerTest, ShowingFadesTheFogTo150AndTheWholeTreeInThenCallsAfterShowGUI) {
    ProbeLayer* layer = addProbe(102);
    layer->enableFog(true, 255.f);
    layer->showGUI();
    // The root starts the effect at scale 0, before any frame has run, so the layer does not flash
    // at full size.
    EXPECT_FLOAT_EQ(layer->getRoot()->getScale(), 0.f);
    frames(6); // 0.1 s: every descendant shares the fade's progress
    // One label's opacity serves as the yardstick for the tree. The layout started lblTitle at 40
    // and imgIcon at 0, so an equal value everywhere means the fade does not start from each
    // node's own opacity. A translucent control in a layout therefore does not stay translucent
    // after showGUI.
    const int mid = layer->getControl("lblTitle")->getOpacity();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
    EXPECT_TRUE(subtreeOpacityIs(layer->getRoot(), mid));
    EXPECT_EQ(layer->count("afterShowGUI"), 0u);
    // Together with the first six this makes 20 frames, a third of a second, by which time the
    // effect and its closing hook must be done.
    frames(14);
    EXPECT_EQ(layer->getFog()->getOpacity(), BaseLayer::kFogShownOpacity);
    // The layout gave lblTitle 40 and imgIcon 0: all of them end fully shown.
    EXPECT_TRUE(subtreeOpacityIs(layer->getRoot(), 255));
    EXPECT_FLOAT_EQ(layer->getRoot()->getScale(), 1.f);
    EXPECT_EQ(layer->count("afterShowGUI"), 1u);
}

TEST_F(LayerTest, HidingRunsAfterHideGUIThenTheLayerLeavesAndIsDestroyed) {
    // Declared outside the block because it is the one handle that can still be asked about the
    // layer after its destruction.
    std::weak_ptr<platform::Node> gone;
    {
        // The raw pointers to the layer and its record are confined to this block, since the
        // frames run after it destroy what they point to.
        ProbeLayer* layer = addProbe(102);
        layer->enableFog(true, 200.f);
        layer->setTouchEnable(true);
        gone = layer->weakRef();
        std::vector<std::string>* events = &layer->events;
        layer->hideGUI();
        frames(6);
        // Six frames in, the layer must still exist and be partly faded: the fog is on its way
        // down from 200 and the hook has not run yet.
        ASSERT_FALSE(gone.expired());
        EXPECT_EQ(std::count(events->begin(), events->end(), "afterHideGUI"), 0);
        EXPECT_LT(layer->getFog()->getOpacity(), 200);
        EXPECT_LT(layer->getControl("lblTitle")->getOpacity(), 255);
    }
    probe = nullptr; // the effect recorder must not reach the layer once it is gone
    frames(14);
    // Fog and whole-layer touch were both switched on, so an expired pointer shows that neither of
    // them, nor the finished effect, still owns the layer.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(LayerTest, TheBackKeyActsOnReleaseOnly) {
    ProbeLayer* layer = addProbe();
    layer->enableKeyBack();
    layer->enableKeyBack(); // a second call adds no second listener
    // The flag is true for a key going down and false for it coming up. A held key must do
    // nothing, and the single count after the release also proves that the two enableKeyBack calls
    // made one listener.
    director().dispatchKey(platform::KeyCode::Back, true);
    EXPECT_EQ(layer->count("back"), 0u) << "held down";
    director().dispatchKey(platform::KeyCode::Back, false);
    EXPECT_EQ(layer->count("back"), 1u);
    // The release of another key must leave the count at 1.
    director().dispatchKey(platform::KeyCode::Enter, false);
    EXPECT_EQ(layer->count("back"), 1u);
}

TEST_F(LayerTest, WholeLayerTouchGoesToTheHooksOnlyWhileSwitchedOn) {
    ProbeLayer* layer = addProbe(5);
    // A bare spot of the layer, away from the controls. With the switch still off, the tap must
    // not reach the hook.
    touch(TouchPhase::Began, {700.f, 20.f});
    touch(TouchPhase::Ended, {700.f, 20.f});
    EXPECT_EQ(layer->count("layer touch"), 0u);
    layer->setTouchEnable(true);
    // Switching on twice must not register twice: the next tap has to raise the count to 1, not 2.
    layer->setTouchEnable(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    touch(TouchPhase::Began, {700.f, 20.f});
    touch(TouchPhase::Ended, {700.f, 20.f});
    EXPECT_EQ(layer->count("layer touch"), 1u);
    // One call switches it off again in spite of the two calls that switched it on; they are not
    // counted.
    layer->setTouchEnable(false);
    touch(TouchPhase::Began, {700.f, 20.f});
    touch(TouchPhase::Ended, {700.f, 20.f});
    EXPECT_EQ(layer->count("layer touch"), 1u);
}

TEST_F(LayerTest, ATouchableControlReportsItsPhasesAndClicksOnRelease) {
    ProbeLayer* layer = addProbe();
    platform::ImageView* icon = layer->getImage("imgIcon");
    layer->enableTouchControl(icon);
    // A null control is accepted and ignored, so the result of a failed lookup can be passed on
    // directly.
    layer->enableTouchControl(nullptr);
    const platform::Vec2 at = centreOf(icon);
    // Two presses on the same icon: the first is lifted on it and ends, the second is lifted far
    // away and is cancelled. That gives two "cbegan 5", one "cended 5" and one "ccancel 5".
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, {700.f, 1270.f});
    EXPECT_EQ(layer->count("cbegan 5"), 2u);
    EXPECT_EQ(layer->count("cended 5"), 1u);
    EXPECT_EQ(layer->count("ccancel 5"), 1u);
    // Two presses but one sound: the click belongs to the release on the control, not to the press
    // or the cancel.
    EXPECT_EQ(sounds, std::vector<std::string>{BaseLayer::kClickSound});
}

TEST_F(LayerTest, ATextFieldKeepsItsLayoutSizeAndRisesWhileAttached) {
    ProbeLayer* layer = addProbe();
    auto* field = dynamic_cast<platform::TextField*>(layer->getControl("tfName"));
    ASSERT_NE(field, nullptr);
    field->attachWithIME();
    field->insertText("a much longer name than the field");
    // Gives the upward movement time to finish, since the position is checked at its end value.
    frames(20);
    // The text is longer than the field, yet the width stays at the layout's 200 instead of
    // growing with the text.
    EXPECT_FLOAT_EQ(field->getContentSize().width, 200.f);
    EXPECT_FLOAT_EQ(field->getPositionX(), 360.f);
    // Attached, the field sits 20 points above its layout position; detaching must bring it back
    // to exactly 640, so repeated edits do not add up.
    EXPECT_FLOAT_EQ(field->getPositionY(), 640.f + 20.f);
    field->detachWithIME();
    frames(20);
    EXPECT_FLOAT_EQ(field->getPositionY(), 640.f);
}

TEST_F(LayerTest, GreyDrawingTouchesOnlyTheNodeItself) {
    ProbeLayer* layer = addProbe();
    platform::Node* top = layer->getControl("pTop");
    layer->setImageGrayScale(top);
    layer->setImageGrayScale(nullptr);
    // The grey flag is set on one node and not passed on, so a screen that wants several controls
    // grey has to ask for each of them.
    EXPECT_TRUE(top->isGrayscale());
    EXPECT_FALSE(layer->getButton(1)->isGrayscale());
}

} // namespace

namespace {

// Keyboard play: the open dialog keeps the keys that move and press its focus, and a
// closing dialog hands the keys back.
TEST_F(LayerTest, TheOpenDialogKeepsTheFocusKeysAndTheScreenGetsThemBack) {
    using platform::KeyCode;
    // Both the dialog and the panel become children of this screen. The fixture's probe pointer
    // stays on the screen, so the dialog's clicks are counted through the list of sounds and not
    // in its own record.
    ProbeLayer* screen = addProbe(4);
    auto made = ProbeLayer::create(102);
    ProbeLayer* dialog = made.get();
    screen->addChild(made);
    // The panel is added last and lies over the dialog, yet it has no focus ring, so it must not
    // take the keys away from the dialog.
    auto panel = ProbeLayer::create(1000);
    screen->addChild(panel);
    EXPECT_EQ(panel->getFocusRing(), nullptr) << "a panel takes no keys";
    // Sends a full stroke, down then up, so no key is left held between the steps.
    auto key = [this](KeyCode code) {
        director().dispatchKey(code, true);
        director().dispatchKey(code, false);
    };

    key(KeyCode::Enter); // nothing in focus yet: the first Enter only shows the focus
    EXPECT_EQ(dialog->getFocusRing()->focused(), dialog->getButton(1));
    EXPECT_EQ(dialog->count("release 1"), 0u);
    key(KeyCode::Tab);
    EXPECT_EQ(dialog->getFocusRing()->focused(), dialog->getButton(2));
    // Tab went to button 2 and this goes back to button 1, which is why the Enter after it must
    // release 1.
    key(KeyCode::BackTab);
    key(KeyCode::Enter);
    EXPECT_EQ(dialog->count("release 1"), 1u) << "Enter presses the button in focus, as a tap does";
    EXPECT_EQ(sounds.size(), 1u) << "with the tap's click";
    EXPECT_EQ(screen->getFocusRing()->focused(), nullptr) << "the screen beneath saw none of it";
    EXPECT_EQ(screen->count("release 1"), 0u);
    // Right leads from button 1 to 2 and Up back again, so the Space below presses button 1 a
    // second time.
    key(KeyCode::Right);
    EXPECT_EQ(dialog->getFocusRing()->focused(), dialog->getButton(2)) << "the arrows move the focus too";
    key(KeyCode::Up);
    EXPECT_EQ(dialog->getFocusRing()->focused(), dialog->getButton(1));
    key(KeyCode::Space);
    EXPECT_EQ(dialog->count("release 1"), 2u) << "Space presses as Enter does";
    EXPECT_EQ(screen->getFocusRing()->focused(), nullptr) << "nor did the screen see the arrows";

    // No frame runs between hiding and the next key, so the keys must change hands as soon as
    // hiding starts, while the dialog is still a child of the screen.
    dialog->hideGUI();
    EXPECT_EQ(dialog->getFocusRing()->focused(), nullptr) << "a closing dialog drops its focus mark";
    key(KeyCode::Tab);
    EXPECT_EQ(screen->getFocusRing()->focused(), screen->getButton(1)) << "the keys are the screen's again";
}

} // namespace
