// tap-tag TAG: a touch at the centre of the visible control with that node tag in the
// topmost open dialog, or on the main layer when no dialog is open.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "Classes/GlobalHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Widget.h"

#include <string>

namespace {

// The first visible, touchable control with that tag, pre-order.
platform::Widget* findTagged(platform::Node* node, int tag) {
    // A hidden child is skipped together with everything under it. The node passed in is not
    // tested itself, only what lies below it.
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<platform::Widget*>(child.get());
        // A node with the right tag that is no widget, or does not take touches, does not end the
        // search: its own children are looked at next, then its siblings.
        if (widget && widget->getTag() == tag && widget->isTouchEnabled()) return widget;
        if (platform::Widget* found = findTagged(child.get(), tag)) return found;
    }
    return nullptr;
}

} // namespace

namespace ScriptCommands {

ScriptCommand tapTagCommand() {
    return {
        "tap-tag", "tap-tag TAG",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            int32_t tag = 0;
            if (args.size() != 1 || !ScriptSteps::parseInteger(args[0], tag)) {
                error = "tap-tag needs one whole number (a node tag)";
                return std::nullopt;
            }
            // The control is looked up when the step presses, not when the line is parsed, so a
            // dialog opened by an earlier command is found.
            return ScriptSteps::tap([tag](ScriptDriver& driver, platform::Vec2& where) {
                BaseLayer* main = g_layerMgr ? g_layerMgr->getMainLayer() : nullptr;
                BaseLayer* layer = g_layerMgr ? g_layerMgr->topDialog() : nullptr;
                // The main layer is only a fallback: while a dialog is open, a tag it lacks fails
                // even if the main layer has it.
                if (!layer) layer = main;
                platform::Widget* widget = layer ? findTagged(layer, tag) : nullptr;
                if (!widget) {
                    driver.fail("tap-tag " + std::to_string(tag) +
                                ": no visible control with that tag on layer " +
                                std::to_string(layer ? layer->getLayerId() : -1));
                    return false;
                }
                // The centre is taken in the widget's own space, (100, 40) for a size of 200 by
                // 80, then converted to world points.
                const platform::Size size = widget->getContentSize();
                where = widget->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
                return true;
            });
        }};
}

} // namespace ScriptCommands
