/*
 * Checks where a message goes once the queue delivers it: ids below 1000 to the controller
 * callback, the others through the layer manager to the main layer. The first test joins queue,
 * router and manager through the global handles and clears them at its end; the second uses a
 * manager alone, with and without a main layer.
 */
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/BaseMessage/Message.h"
#include "BaseCode/Common/BaseHandles.h"
#include "BaseCode/Utils/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScreenProbe : BaseLayer {
    ScreenProbe() : BaseLayer(5) {}
    void updateByTime(float dt) override { times.push_back(dt); }
    void updateByAction(int32_t action, const Payload&) override { actions.push_back(action); }
    void updateUI() override { ++refreshes; }
    void localization() override { ++relocalised; }
    std::vector<float> times;
    std::vector<int> actions;
    int refreshes = 0;
    int relocalised = 0;
};

} // namespace

TEST(GameMessage, IdsBelow1000GoToTheControllerAndTheOthersToTheScreen) {
    Log::setMuted(true);
    g_layerMgr = LayerMgr::create();
    ScreenProbe screen;
    g_layerMgr->setMainLayer(&screen);
    std::vector<int> toController;
    auto router = GameMessage::create([&](int32_t action, const Payload&) {
        toController.push_back(action);
        if (action == 1) g_handlerMsg->addMessage(1001); // the controller answers a join
    });
    g_handlerMsg = HandlerMessage::create(router);

    g_handlerMsg->addMessage(999);
    g_handlerMsg->addMessage(1);
    g_handlerMsg->addMessage(1000);
    // One message leaves per update. 1001 is posted while 1 is delivered, so it lines up behind
    // 1000 and needs the fourth update.
    for (int i = 0; i < 4; ++i)
        g_handlerMsg->update(0.f);
    EXPECT_EQ(toController, (std::vector<int>{999, 1}));
    EXPECT_EQ(screen.actions, (std::vector<int>{1000, 1001}));

    GameMessage::create()->doMessage(Message::create(7, 0.f, {})); // no controller: dropped

    router->onNotify(Message::create(1018, 0.f, {})); // a notification is routed alike
    EXPECT_EQ(screen.actions.back(), 1018);

    // The globals outlive the test, while the manager points at a screen on this stack, so they
    // are cleared before it goes.
    g_handlerMsg.reset();
    g_layerMgr.reset();
    Log::setMuted(false);
}

TEST(LayerMgr, ForwardsToTheMainLayerAndDoesNothingWithoutOne) {
    auto mgr = LayerMgr::create();
    EXPECT_EQ(mgr->getMainLayerId(), -1);
    mgr->updateByTime(0.5f);
    mgr->updateByAction(1003, {});
    mgr->updateUI();
    mgr->localization();
    ScreenProbe screen;
    mgr->setMainLayer(&screen);
    EXPECT_EQ(mgr->getMainLayerId(), 5);
    EXPECT_EQ(mgr->getMainLayer(), &screen);
    mgr->updateByTime(0.5f);
    mgr->updateByAction(1003, {});
    mgr->updateUI();
    mgr->localization();
    EXPECT_EQ(screen.times, std::vector<float>{0.5f});
    EXPECT_EQ(screen.actions, std::vector<int>{1003});
    EXPECT_EQ(screen.refreshes, 1);
    EXPECT_EQ(screen.relocalised, 1);
    // Null detaches the screen, so 1004 reaches nobody and its record keeps one entry.
    mgr->setMainLayer(nullptr);
    mgr->updateByAction(1004, {});
    EXPECT_EQ(screen.actions.size(), 1u);
}
