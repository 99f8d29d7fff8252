/*
 * Takes a demo command from its options to its exit code. The options must be parsed before
 * openDemoWindow, which may turn the window flag on, and runDemoScene comes last with the same
 * object.
 */
#include "tools/quorlin-tool/DemoRunner.h"

#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Backend/BackendFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Scene/Scene.h"

namespace tool {

std::shared_ptr<DemoOptions> addDemoOptions(CLI::App& command) {
    // CLI11 writes into these fields while parsing, so the caller must keep the object alive until
    // then.
    auto options = std::make_shared<DemoOptions>();
    command.add_flag("--window", options->window, "show it in a window (also when taking a screenshot)");
    command.add_option("--screenshot", options->screenshot, "render it headless and save this PNG file");
    command.add_option("--frames", options->frames, "run this many frames (0 or more)")
        ->check(CLI::Range(0L, 1000000000L));
    return options;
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
