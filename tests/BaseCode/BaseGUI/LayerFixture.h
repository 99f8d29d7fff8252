#pragma once
// What the layer framework tests share: the scene-graph fixture with tests/fixtures on
// the search path, a recorder of the effects the layers play, and a layer that records
// its hooks.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/DirectorFixture.h"

#include <string>
#include <vector>

namespace guitest {

constexpr const char* kLayout = "gui/layer.csb";

// Every hook a test may ask about, counted or recorded in order.
class ProbeLayer : public BaseLayer {
public:
    static std::shared_ptr<ProbeLayer> create(int32_t id, const std::string& layoutFile = kLayout) {
        return createLayer<ProbeLayer>(id, layoutFile);
    }

    void initGUI() override { events.push_back("initGUI"); }
    void localization() override { events.push_back("localization"); }
    void customButton(platform::Button*) override { ++customButtons; }
    void updateByTime(float) override { ++ticks; }
    void updateByAction(int32_t action, const Payload&) override { actions.push_back(action); }
    void updateUI() override { ++refreshes; }
    void onButtonBegan(platform::Widget*, int tag) override {
        events.push_back("began " + std::to_string(tag));
    }
    void onButtonMoved(platform::Widget*, int tag) override {
        events.push_back("moved " + std::to_string(tag));
    }
    void onButtonRelease(platform::Widget*, int tag) override {
        events.push_back("release " + std::to_string(tag));
    }
    void onControlTouchBegan(platform::Widget*, int tag) override {
        events.push_back("cbegan " + std::to_string(tag));
    }
    void onControlTouchEnded(platform::Widget*, int tag) override {
        events.push_back("cended " + std::to_string(tag));
    }
    void onControlTouchCanceled(platform::Widget*, int tag) override {
        events.push_back("ccancel " + std::to_string(tag));
    }
    void afterShowGUI() override { events.push_back("afterShowGUI"); }
    void afterHideGUI() override { events.push_back("afterHideGUI"); }
    void onBackKeyPress() override { events.push_back("back"); }
    bool onTouchBegan(platform::Touch&) override {
        events.push_back("layer touch");
        return true;
    }

    size_t count(const std::string& event) const {
        size_t n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }

    std::vector<std::string> events;
    std::vector<int32_t> actions;
    int customButtons = 0;
    int ticks = 0;
    int refreshes = 0;
};

class LayerTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::FileUtils::instance().addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
        // The click sound goes into the same record as the hooks of the probe layers.
        BaseLayer::setEffectPlayer([this](const std::string& path) {
            sounds.push_back(path);
            if (probe) probe->events.push_back("sound " + path);
        });
    }
    void TearDown() override {
        BaseLayer::setEffectPlayer({});
        probe = nullptr;
        DirectorFixture::TearDown();
        platform::LogOutput::setMuted(false);
    }

    // A probe layer of `id` on the running scene.
    ProbeLayer* addProbe(int32_t id = 4) {
        auto layer = ProbeLayer::create(id);
        EXPECT_NE(layer, nullptr);
        probe = layer.get();
        scene().addChild(layer);
        return probe;
    }

    void touch(platform::TouchPhase phase, platform::Vec2 at) { director().dispatchTouch(phase, at); }
    // The world point of a node's centre.
    static platform::Vec2 centreOf(const platform::Node* node) {
        const platform::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }

    ProbeLayer* probe = nullptr;
    std::vector<std::string> sounds;
};

} // namespace guitest
