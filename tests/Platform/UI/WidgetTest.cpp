/*
 * Drives widgets through simulated touches and checks which phases reach them. Most tests put a
 * widget in the scene, send touches at fixed points through the base fixture, and compare the
 * recorded phases, or a button's state and pictures, with what is expected. A touch belongs to the
 * widget that claimed it at Began, so a test finishes one touch before starting the next. The name
 * search and the button title are checked without touches.
 */
#include "Platform/UI/Button.h"
#include "Platform/UI/Panel.h"
#include "tests/Platform/UI/UITestScene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Phases = std::vector<TouchPhase>;

struct Step {
    TouchPhase phase;
    float x, y;
};

class WidgetTest : public uitest::UITestScene {
protected:
    // A 100 x 100 touchable widget whose lower-left corner is at (100, 100).
    std::shared_ptr<Widget> makeWidget(Phases& record, Node* parent = nullptr) {
        auto w = Widget::create();
        w->setContentSize({100, 100});
        // The box covers 100 to 200 on both axes, so (150, 150) is inside it, (50, 50) outside and
        // (200, 200) on its corner.
        w->setPosition(100, 100);
        w->setTouchEnabled(true);
        // The listener keeps a reference to the caller's record, so the record must outlive every
        // touch sent to this widget.
        w->addTouchEventListener([&record](Widget*, TouchPhase p) { record.push_back(p); });
        (parent ? parent : scene.get())->addChild(w);
        return w;
    }
};

TEST_F(WidgetTest, TouchPhasesFollowTheFinger) {
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Phases expected;
    };
    // Began decides who owns the touch. The owner still gets Moved outside its box, and the place
    // of release picks the last phase: Ended at (120, 120) stays Ended, at (400, 400) it becomes
    // Cancelled. A touch begun at (50, 50) is not picked up when it moves inside.
    const Case cases[] = {
        {"tap", {{P::Began, 150, 150}, {P::Ended, 150, 150}}, {P::Began, P::Ended}},
        {"drag inside",
         {{P::Began, 150, 150}, {P::Moved, 160, 170}, {P::Ended, 160, 170}},
         {P::Began, P::Moved, P::Ended}},
        {"leave and release outside",
         {{P::Began, 150, 150}, {P::Moved, 400, 400}, {P::Ended, 400, 400}},
         {P::Began, P::Moved, P::Cancelled}},
        {"leave and come back",
         {{P::Began, 150, 150}, {P::Moved, 400, 400}, {P::Moved, 120, 120}, {P::Ended, 120, 120}},
         {P::Began, P::Moved, P::Moved, P::Ended}},
        {"cancelled", {{P::Began, 150, 150}, {P::Cancelled, 150, 150}}, {P::Began, P::Cancelled}},
        {"begins outside", {{P::Began, 50, 50}, {P::Moved, 150, 150}, {P::Ended, 150, 150}}, {}},
        {"edge counts as inside", {{P::Began, 200, 200}, {P::Ended, 200, 200}}, {P::Began, P::Ended}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phases record;
        auto w = makeWidget(record);
        for (const Step& s : c.steps)
            touch(s.phase, s.x, s.y);
        EXPECT_EQ(record, c.expected);
        EXPECT_FALSE(w->isHighlighted());
        // Takes the widget away before its record goes out of scope, and keeps it from claiming
        // the next case's touches at the same place.
        w->removeFromParent();
    }
}

TEST_F(WidgetTest, OnlyAnEnabledVisibleTouchableWidgetClaimsATouch) {
    struct Case {
        const char* name;
        std::function<void(Widget&, Node&)> change;
        bool claims;
    };
    const Case cases[] = {
        {"as made", [](Widget&, Node&) {}, true},
        {"disabled", [](Widget& w, Node&) { w.setEnabled(false); }, false},
        {"hidden", [](Widget& w, Node&) { w.setVisible(false); }, false},
        {"parent hidden", [](Widget&, Node& parent) { parent.setVisible(false); }, false},
        {"touch off", [](Widget& w, Node&) { w.setTouchEnabled(false); }, false},
        {"touch off and on",
         [](Widget& w, Node&) {
             w.setTouchEnabled(false);
             w.setTouchEnabled(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        scene->addChild(parent);
        Phases record;
        auto w = makeWidget(record, parent.get());
        c.change(*w, *parent);
        touch(TouchPhase::Began, 150, 150);
        touch(TouchPhase::Ended, 150, 150);
        EXPECT_EQ(!record.empty(), c.claims);
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, DisablingDuringATouchCancelsIt) {
    Phases record;
    auto w = makeWidget(record);
    touch(TouchPhase::Began, 150, 150);
    // The widget owns the touch at this point, so it must learn that the touch is over: Cancelled
    // comes once, and the release inside the box does not give Ended.
    w->setEnabled(false);
    touch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(record, (Phases{TouchPhase::Began, TouchPhase::Cancelled}));
}

TEST_F(WidgetTest, ASwallowingWidgetHidesTheTouchFromThoseBehind) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        Phases back, front;
        auto b = makeWidget(back);
        // Added after b at the same place, so it lies in front and is offered the touch first;
        // swapping the two lines would swap the roles.
        auto f = makeWidget(front);
        f->setSwallowTouches(swallow);
        touch(TouchPhase::Began, 150, 150);
        touch(TouchPhase::Ended, 150, 150);
        EXPECT_EQ(front, (Phases{TouchPhase::Began, TouchPhase::Ended}));
        EXPECT_EQ(back.empty(), swallow);
        b->removeFromParent();
        f->removeFromParent();
    }
}

TEST_F(WidgetTest, ACallbackMayRemoveItsOwnWidget) {
    Phases record;
    auto w = makeWidget(record);
    Widget* raw = w.get();
    // Takes the place of the listener set by makeWidget: were both to run, record would hold each
    // phase twice and the check below would fail.
    raw->addTouchEventListener([&](Widget* sender, TouchPhase p) {
        record.push_back(p);
        // Drops the last reference while the widget's own callback is still running, so the
        // dispatch has to keep the widget alive until the callback returns.
        if (p == TouchPhase::Ended) sender->removeFromParent();
    });
    w.reset(); // the scene holds the only reference now
    touch(TouchPhase::Began, 150, 150);
    touch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(record, (Phases{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, TheWidgetSearchEntersOnlyWidgets) {
    // root(widget "root") -> a(widget) -> target(widget "x", first in depth-first order)
    //                     -> plain node -> hidden(widget "x")
    //                     -> b(widget "x")
    auto root = Panel::create();
    root->setName("root");
    auto a = Widget::create();
    auto first = Widget::create();
    first->setName("x");
    a->addChild(first);
    auto plain = Node::create();
    auto hidden = Widget::create();
    hidden->setName("y");
    plain->addChild(hidden);
    auto b = Widget::create();
    b->setName("x");
    // The order matters: a is searched with its whole subtree before b, so the deeper first wins
    // over b, which is a direct child of root.
    root->addChild(a);
    root->addChild(plain);
    root->addChild(b);
    EXPECT_EQ(Widget::seekByName(root.get(), "root"), root.get());
    EXPECT_EQ(Widget::seekByName(root.get(), "x"), first.get());
    // The only "y" lies below a plain node, which the search from root does not enter. The last
    // check starts at that plain node and finds it, so the limit does not apply to the starting
    // node.
    EXPECT_EQ(Widget::seekByName(root.get(), "y"), nullptr);
    EXPECT_EQ(Widget::seekByName(a.get(), "root"), nullptr);
    EXPECT_EQ(Widget::seekByName(nullptr, "x"), nullptr);
    EXPECT_EQ(Widget::seekByName(plain.get(), "y"), hidden.get());
}

TEST_F(WidgetTest, AButtonShowsThePictureOfItsState) {
    auto button = Button::create("ui/btnNormal.png", "ui/btnPressed.png", "ui/btnDisabled.png");
    ASSERT_TRUE(button);
    // The button is centred on its position, so at 40 x 20 it covers 130 to 170 by 140 to 160 and
    // (150, 150) hits it.
    button->setPosition(150, 150);
    scene->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    Node* normal = button->getShownPicture();
    EXPECT_EQ(button->getState(), Button::State::Normal);
    touch(TouchPhase::Began, 150, 150);
    EXPECT_EQ(button->getState(), Button::State::Pressed);
    Node* pressed = button->getShownPicture();
    EXPECT_NE(pressed, normal);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touch(TouchPhase::Moved, 400, 400); // off the button: not pressed any more
    EXPECT_EQ(button->getShownPicture(), normal);
    touch(TouchPhase::Ended, 400, 400);
    button->setEnabled(false);
    Node* disabled = button->getShownPicture();
    EXPECT_NE(disabled, normal);
    EXPECT_NE(disabled, pressed);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(WidgetTest, AButtonWithoutOtherPicturesShowsTheNormalOne) {
    auto button = Button::create("ui/btnNormal.png");
    ASSERT_TRUE(button);
    button->setPosition(150, 150);
    scene->addChild(button);
    // With a single picture, the pressed and disabled states must fall back to this same node. A
    // missing normal picture, tried last, makes create return null instead.
    Node* normal = button->getShownPicture();
    touch(TouchPhase::Began, 150, 150);
    EXPECT_EQ(button->getShownPicture(), normal);
    touch(TouchPhase::Ended, 150, 150);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), normal);
    EXPECT_EQ(Button::create("ui/none.png"), nullptr);
}

TEST_F(WidgetTest, ThePressedZoomGrowsTheContentOnlyWhilePressed) {
    auto button = Button::create("ui/btnNormal.png");
    ASSERT_TRUE(button);
    button->setPosition(150, 150);
    button->setScale(2.0f); // the layout's own scale is not touched by the zoom
    scene->addChild(button);
    touch(TouchPhase::Began, 150, 150);
    EXPECT_FLOAT_EQ(button->getContentRenderer()->getScale(), 1.0f) << "zoom is off by default";
    touch(TouchPhase::Ended, 150, 150);
    // The press above ran with the zoom off as a baseline; the next one has it on. The 1.1 factor
    // goes on the inner content node, so the button's own scale stays 2, and the release brings
    // the content back to 1.
    button->setPressedActionEnabled(true);
    touch(TouchPhase::Began, 150, 150);
    EXPECT_FLOAT_EQ(button->getContentRenderer()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    touch(TouchPhase::Ended, 150, 150);
    EXPECT_FLOAT_EQ(button->getContentRenderer()->getScale(), 1.0f);
}

TEST_F(WidgetTest, EveryButtonHasACentredTitle) {
    auto button = Button::create("ui/btnNormal.png");
    ASSERT_TRUE(button);
    ASSERT_NE(button->getTitleRenderer(), nullptr) << "an untitled button can still be restyled";
    EXPECT_EQ(button->getTitleText(), "");
    button->setTitleText("OK");
    EXPECT_EQ(button->getTitleText(), "OK");
    // Half of the 40 x 20 picture size. After the resize to 100 x 60 the title must have moved to
    // (50, 30) without being set again.
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(20, 10));
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 60});
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(50, 30));
}

} // namespace
