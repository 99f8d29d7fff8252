// expect-text TEXT...: some visible text on the screen reads exactly TEXT (the words of
// the line after the command, joined by single spaces).
#include "BaseCode/Utils/Utils.h"
#include "Classes/Script/ScriptCommands.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Scene.h"

#include <string>

namespace {

// Whether a visible label under `node` reads `text`; the non-empty texts met on the way
// are collected in `seen`.
bool showsText(platform::Node* node, const std::string& text, std::string& seen) {
    for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (const auto* label = dynamic_cast<const platform::Label*>(child.get())) {
            if (label->getString() == text) return true;
            if (!label->getString().empty())
                seen += (seen.empty() ? "'" : ", '") + Utils::shortened(label->getString()) + "'";
        }
        if (showsText(child.get(), text, seen)) return true;
    }
    return false;
}

} // namespace

namespace ScriptCommands {

ScriptCommand expectTextCommand() {
    return {
        "expect-text", "expect-text TEXT",
        [](const std::vector<std::string>& args, std::string& error) -> std::optional<ScriptCommand::Step> {
            if (args.empty()) {
                error = "expect-text needs the text to look for";
                return std::nullopt;
            }
            std::string text = args[0];
            for (size_t i = 1; i < args.size(); ++i)
                text += " " + args[i];
            return [text](ScriptDriver& driver, float) {
                platform::Scene* scene = platform::Director::instance().getRunningScene();
                std::string seen;
                if (!scene || !showsText(scene, text, seen))
                    driver.fail("expect-text " + Utils::shortened(text) +
                                ": no visible text reads so (shown: " + (seen.empty() ? "none" : seen) + ")");
                return true;
            };
        }};
}

} // namespace ScriptCommands
