// tap X Y: a touch at a point (design points, origin bottom-left).
// tap NAME: a touch at the centre of the first visible node of that layout name.
#include "BaseCode/Utils/Utils.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

#include <string>

namespace {

// The first node named `name`, pre-order, among the visible nodes under `node`; the
// visible names met on the way are collected in `seen`.
platform::Node* findVisible(platform::Node* node, const std::string& name, std::string& seen) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name) return child.get();
        if (!child->getName().empty()) seen += (seen.empty() ? "" : ", ") + child->getName();
        if (platform::Node* found = findVisible(child.get(), name, seen)) return found;
    }
    return nullptr;
}

} // namespace

namespace ScriptCommands {

ScriptCommand tapCommand() {
    return {
        "tap", "tap X Y | tap NAME",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (args.size() == 2) {
                platform::Vec2 point;
                if (!ScriptSteps::parseNumber(args[0], point.x) ||
                    !ScriptSteps::parseNumber(args[1], point.y)) {
                    error = "tap needs two numbers (X Y) or one name";
                    return std::nullopt;
                }
                return ScriptSteps::tap([point](ScriptDriver&, platform::Vec2& where) {
                    where = point;
                    return true;
                });
            }
            float number = 0.f;
            // A lone number is a point without its Y, not a name.
            if (args.size() != 1 || ScriptSteps::parseNumber(args[0], number)) {
                error = "tap needs two numbers (X Y) or one name";
                return std::nullopt;
            }
            return ScriptSteps::tap([name = args[0]](ScriptDriver& driver, platform::Vec2& where) {
                platform::Scene* scene = platform::Director::instance().getRunningScene();
                std::string seen;
                platform::Node* node = scene ? findVisible(scene, name, seen) : nullptr;
                if (!node) {
                    driver.fail("tap " + Utils::shortened(name) +
                                ": no visible node of that name (visible: " + (seen.empty() ? "none" : seen) +
                                ")");
                    return false;
                }
                const platform::Size size = node->getContentSize();
                where = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
                return true;
            });
        }};
}

} // namespace ScriptCommands
