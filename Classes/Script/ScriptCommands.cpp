/*
 * Keeps the table in which the driver looks up a line's first word, and the helpers that the
 * commands share. parseNumber and parseInteger serve the parsers, while a line is being checked;
 * tap and layerIsUp deal with the running scene and the layer manager. tap returns a step with its
 * own state, which finds its point and presses on one frame and lets go on the next.
 */
#include "Classes/Script/ScriptCommands.h"

#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/BaseHandles.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ScriptCommands {

const std::vector<ScriptCommand>& all() {
    // Built on the first call and constant from then on, so the pointers that find() hands out
    // stay valid.
    static const std::vector<ScriptCommand> table{
        waitCommand(),        tapCommand(),      keyCommand(),       screenshotCommand(),
        expectLayerCommand(), quitCommand(),     waitLayerCommand(), tapTagCommand(),
        moveCommand(),        waitTurnCommand(), fenCommand(),       expectTextCommand(),
    };
    return table;
}

const ScriptCommand* find(const std::string& name) {
    for (const auto& command : all())
        if (command.name == name) return &command;
    return nullptr;
}

} // namespace ScriptCommands

namespace {

// The ids of the layers under `node` other than the main layer.
void collectLayers(platform::Node* node, const BaseLayer* main, std::vector<int32_t>& ids) {
    // The search goes on below the main layer and below each layer found, so nested layers are
    // listed too, parents before their children.
    for (const auto& child : node->getChildren()) {
        if (auto* layer = dynamic_cast<BaseLayer*>(child.get()); layer && layer != main)
            ids.push_back(layer->getLayerId());
        collectLayers(child.get(), main, ids);
    }
}

} // namespace

namespace ScriptSteps {

bool layerIsUp(int32_t id, std::string& report) {
    const int32_t mainId = g_layerMgr ? g_layerMgr->getMainLayerId() : -1;
    if (mainId == id) return true;
    std::vector<int32_t> open;
    const BaseLayer* main = g_layerMgr ? g_layerMgr->getMainLayer() : nullptr;
    if (platform::Scene* scene = platform::Director::instance().getRunningScene())
        collectLayers(scene, main, open);
    std::string dialogs;
    for (int32_t other : open) {
        if (other == id) return true;
        dialogs += (dialogs.empty() ? "" : ", ") + std::to_string(other);
    }
    report = "the main layer is " + std::to_string(mainId) +
             ", open dialogs: " + (dialogs.empty() ? "none" : dialogs);
    return false;
}

ScriptCommand::Step tap(std::function<bool(ScriptDriver&, platform::Vec2&)> locate) {
    struct State {
        bool pressed = false;
        platform::Vec2 where;
    };
    return [locate = std::move(locate), state = State{}](ScriptDriver& driver, float) mutable {
        auto& director = platform::Director::instance();
        if (!state.pressed) {
            // Touches are ignored while the scene fades: the press waits for its end.
            if (director.isInTransition()) return false;
            // The point is looked up once and kept: the release goes to the same place even if the
            // node has moved or gone since the press.
            if (!locate(driver, state.where)) return true;
            state.pressed = true;
            director.dispatchTouch(platform::TouchPhase::Began, state.where);
            return false;
        }
        director.dispatchTouch(platform::TouchPhase::Ended, state.where);
        return true;
    };
}

bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must reach the end of the text: "12x" stops at the x and is refused, as are "inf"
    // and "nan", which strtod itself accepts.
    if (*end != '\0' || !std::isfinite(value)) return false;
    out = float(value);
    return std::isfinite(out);
}

bool parseInteger(const std::string& text, int32_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    int32_t value = 0;
    const auto [end, code] = std::from_chars(first, last, value);
    // from_chars takes no leading space or plus sign. "2.5" stops at the point and 2147483648 is
    // out of range, so both are refused and `out` keeps its value.
    if (text.empty() || code != std::errc() || end != last) return false;
    out = value;
    return true;
}

} // namespace ScriptSteps
