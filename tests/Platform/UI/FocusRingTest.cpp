// Keyboard focus over the buttons of a layout: reading order, what cannot take the focus,
// wrapping, the mark, and a press that is a tap.
#include "Platform/UI/FocusRing.h"

#include "Platform/Scene/Layer.h"
#include "Platform/UI/Button.h"
#include "tests/Platform/UI/UITestScene.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FocusRingTest : public uitest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        root = Node::create();
        root->setContentSize({720, 1280});
        scene->addChild(root);
    }
    Button* button(const std::string& name, float x, float y, Node* parent = nullptr) {
        auto b = Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({120, 60});
        b->setPosition(x, y);
        b->setName(name);
        b->addTouchEventListener([this, name](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Began) taps.push_back("began " + name);
            if (phase == TouchPhase::Ended) taps.push_back("ended " + name);
        });
        Button* raw = b.get();
        (parent ? parent : root.get())->addChild(std::move(b));
        return raw;
    }
    static std::vector<std::string> names(const std::vector<Widget*>& list) {
        std::vector<std::string> out;
        for (const Widget* w : list)
            out.push_back(w->getName());
        return out;
    }
    FocusRing ring() {
        return FocusRing(root.get(), [this](const Size& size) {
            ++marksMade;
            lastMarkSize = size;
            return Node::create();
        });
    }
    static size_t marksOn(const Node* n) { return n->getChildrenCount() - 1; } // besides its pictures

    std::shared_ptr<Node> root;
    std::vector<std::string> taps;
    int marksMade = 0;
    Size lastMarkSize;
};

TEST_F(FocusRingTest, GoesInReadingOrderOverWhatATapCouldPressNow) {
    button("bottom right", 600, 100);
    button("top", 360, 1200);
    button("bottom left", 100, 110); // a few points off the row of its neighbour
    button("middle", 360, 640)->setEnabled(false);
    button("hidden", 360, 500)->setVisible(false);
    button("untouchable", 360, 400)->setTouchEnabled(false);
    auto panel = Node::create();
    panel->setVisible(false);
    button("in a hidden panel", 360, 300, panel.get());
    root->addChild(panel);
    auto layer = Layer::create();
    button("on a layer of its own", 360, 200, layer.get());
    root->addChild(layer);
    auto picture = Widget::create(); // a touchable panel is not a stop
    picture->setTouchEnabled(true);
    picture->setContentSize({720, 200});
    root->addChild(picture);

    FocusRing r = ring();
    EXPECT_EQ(names(r.candidates()), (std::vector<std::string>{"top", "bottom left", "bottom right"}));
}

TEST_F(FocusRingTest, TabAndShiftTabWrapRoundAndTheMarkFollows) {
    Button* a = button("a", 100, 900);
    Button* b = button("b", 400, 900);
    Button* c = button("c", 100, 300);
    FocusRing r = ring();
    EXPECT_EQ(r.focused(), nullptr);
    const std::pair<int, Button*> steps[] = {{1, a}, {1, b}, {1, c}, {1, a}, {-1, c}, {-1, b}};
    for (const auto& [step, expected] : steps) {
        ASSERT_TRUE(r.move(step));
        EXPECT_EQ(r.focused(), expected) << expected->getName();
        EXPECT_EQ(marksOn(expected), 1u) << "the mark is on " << expected->getName();
        for (Button* other : {a, b, c}) {
            if (other != expected) {
                EXPECT_EQ(marksOn(other), 0u) << other->getName();
            }
        }
    }
    EXPECT_FLOAT_EQ(lastMarkSize.width, 120.f);
    EXPECT_FLOAT_EQ(lastMarkSize.height, 60.f);

    FocusRing backwards = ring();
    ASSERT_TRUE(backwards.move(-1));
    EXPECT_EQ(backwards.focused(), c) << "Shift+Tab with nothing in focus starts at the end";
    r.clear();
    EXPECT_EQ(marksOn(b), 0u);
}

TEST_F(FocusRingTest, APressIsATapOnTheButtonInFocus) {
    button("ok", 360, 640);
    FocusRing r = ring();
    EXPECT_FALSE(r.press()) << "nothing in focus";
    ASSERT_TRUE(r.move(1));
    EXPECT_TRUE(r.press());
    EXPECT_EQ(taps, (std::vector<std::string>{"began ok", "ended ok"}));
}

TEST_F(FocusRingTest, AButtonThatCanNoLongerBePressedLosesTheFocus) {
    Button* ok = button("ok", 360, 640);
    Button* other = button("other", 360, 300);
    FocusRing r = ring();
    ASSERT_TRUE(r.move(1));
    ok->setEnabled(false);
    EXPECT_FALSE(r.press());
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(r.focused(), nullptr);
    EXPECT_EQ(marksOn(ok), 0u);
    ASSERT_TRUE(r.move(1));
    EXPECT_EQ(r.focused(), other) << "the disabled button is passed over";
    other->removeFromParent();
    EXPECT_FALSE(r.move(1)) << "no button left";
    EXPECT_EQ(r.focused(), nullptr);
}

TEST_F(FocusRingTest, AHandlerThatRemovesItsButtonIsSafe) {
    Button* ok = button("ok", 360, 640);
    ok->addTouchEventListener([](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Ended) sender->removeFromParent();
    });
    FocusRing r = ring();
    ASSERT_TRUE(r.move(1));
    EXPECT_TRUE(r.press());
    EXPECT_EQ(r.focused(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

} // namespace
