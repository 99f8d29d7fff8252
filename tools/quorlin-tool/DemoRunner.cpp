/*
 * Carries a demo command from its words to its exit code. The options are parsed first, then the
 * window is opened if wanted, then the scene runs and may be saved; one DemoOptions passes through
 * all three steps, and the last two work on the shared Director.
 */
#include "tools/quorlin-tool/DemoRunner.h"

#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Backend/BackendFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

#include <cstdlib>

namespace tool {

int parseDemoOptions(const std::vector<std::string>& args, const std::string& usage, DemoOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that needs a value but comes last fails the i + 1 test and ends in the usage
        // error below.
        if (args[i] == "--screenshot" && i + 1 < args.size()) {
            options.screenshot = args[++i];
        } else if (args[i] == "--window") {
            options.window = true;
        } else if (args[i] == "--frames" && i + 1 < args.size()) {
            char* end = nullptr;
            options.frames = std::strtol(args[++i].c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves end at 'x' and is
            // refused.
            if (*end != '\0' || options.frames < 0) return usageError("--frames needs a count of 0 or more");
        } else {
            return usageError(usage);
        }
    }
    return 0;
}

bool openDemoWindow(DemoOptions& options) {
    if (options.screenshot.empty()) options.window = true;
    // A window that fails to open is fatal only when there is no screenshot to save.
    if (options.window && !platform::Director::instance().openView(platform::BackendFactory::kSdl, "Quorlin"))
        return !options.screenshot.empty();
    return true;
}

int runDemoScene(std::shared_ptr<platform::Scene> scene, const DemoOptions& options,
                 uint64_t screenshotFrames) {
    platform::Director& d = platform::Director::instance();
    d.runWithScene(std::move(scene));
    if (options.frames >= 0)
        d.runFrames(uint64_t(options.frames));
    else if (options.screenshot.empty())
        d.run();
    else
        d.runFrames(screenshotFrames);
    if (options.screenshot.empty()) return 0;
    return d.saveScreenshot(options.screenshot) ? 0 : 1;
}

} // namespace tool
