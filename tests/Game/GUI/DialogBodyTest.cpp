// The dialogs that close on a tap on their fog (settings, rating, result): a tap on the
// dialog's own body, away from its buttons, is not a tap on the fog and leaves it open.
#include "tests/Game/GUI/GuiFixture.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Platform/UI/Button.h"

#include <functional>
#include <string>

namespace {

class DialogBodyTest : public GuiFixture {
protected:
    BaseLayer* open(int32_t id) {
        for (const auto& child : screen_->getChildren())
            if (auto* layer = dynamic_cast<BaseLayer*>(child.get()); layer && layer->getLayerId() == id)
                return layer;
        return nullptr;
    }
    // Whether a visible button of the dialog lies under the world point.
    static bool onAButton(const platform::Node& node, platform::Vec2 world) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (dynamic_cast<const platform::Button*>(child.get()) && child->hitTest(world)) return true;
            if (onAButton(*child, world)) return true;
        }
        return false;
    }
};

TEST_F(DialogBodyTest, ATapOnTheBodyLeavesTheDialogOpenAndATapBesideItClosesIt) {
    const struct {
        int32_t id;
        std::function<void()> show;
        const char* body;
        platform::Vec2 point; // in the body's own space, away from its buttons
    } cases[] = {
        {LayerMgr::kSetting, [] { g_layerMgr->showGUISetting(); }, "imgSetting", {300.0f, 440.0f}},
        {LayerMgr::kVote, [] { g_layerMgr->showVote(); }, "imgBG", {80.0f, 230.0f}},
        {LayerMgr::kEndGame, [] { g_layerMgr->showEndGame(); }, "imgDialog", {30.0f, 610.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        c.show();
        run(0.3f); // the fog takes taps once the dialog has appeared
        BaseLayer* d = open(c.id);
        ASSERT_NE(d, nullptr);
        platform::Node* body = d->getControl(c.body);
        ASSERT_NE(body, nullptr);
        const platform::Vec2 world = body->convertToWorldSpace(c.point);
        ASSERT_TRUE(body->hitTest(world));
        ASSERT_FALSE(onAButton(*d, world));
        tapAt(world);
        run(0.3f);
        EXPECT_EQ(open(c.id), d);
        tapAt({4.0f, 4.0f});
        run(0.3f);
        EXPECT_EQ(open(c.id), nullptr);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(g_userInfo->rateApp, 0);
}

} // namespace
