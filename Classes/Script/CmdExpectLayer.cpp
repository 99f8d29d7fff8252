// expect-layer ID: the main layer has that id, or a dialog of that id is open.
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Common/BaseHandles.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

#include <cstdlib>
#include <string>

namespace {

// The ids of the layers under `node` other than the main layer.
void collectLayers(platform::Node* node, const BaseLayer* main, std::vector<int32_t>& ids) {
    for (const auto& child : node->getChildren()) {
        if (auto* layer = dynamic_cast<BaseLayer*>(child.get()); layer && layer != main)
            ids.push_back(layer->getLayerId());
        collectLayers(child.get(), main, ids);
    }
}

} // namespace

namespace ScriptCommands {

ScriptCommand expectLayerCommand() {
    return {
        "expect-layer", "expect-layer ID",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            char* end = nullptr;
            const long id = args.size() == 1 ? std::strtol(args[0].c_str(), &end, 10) : 0;
            if (args.size() != 1 || args[0].empty() || *end != '\0') {
                error = "expect-layer needs one layer id";
                return std::nullopt;
            }
            return [id](ScriptDriver& driver, float) {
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
                driver.fail("expect-layer " + std::to_string(id) + ": the main layer is " +
                            std::to_string(mainId) +
                            ", open dialogs: " + (dialogs.empty() ? "none" : dialogs));
                return true;
            };
        }};
}

} // namespace ScriptCommands
