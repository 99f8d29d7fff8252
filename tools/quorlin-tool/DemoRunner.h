#pragma once
// What the demo commands share: their options, the window and the run to a screenshot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace platform {
class Scene;
}

namespace tool {

struct DemoOptions {
    std::string screenshot; // empty: nothing to save
    bool window = false;
    long frames = -1; // -1: not given
};

// Adds --window, --screenshot FILE and --frames N to a demo command; the options are read
// into the object returned.
std::shared_ptr<DemoOptions> addDemoOptions(CLI::App& command);

// Opens the window when asked, or when there is no screenshot to take (the demo is then
// for looking at). False when the demo cannot go on: no window and nothing to save.
bool openDemoWindow(DemoOptions& options);

// Runs `scene` for the frames asked for; without a count, until the window closes when
// there is nothing to save, else `screenshotFrames`. Then saves the screenshot, if any.
// Returns the exit code.
int runDemoScene(std::shared_ptr<platform::Scene> scene, const DemoOptions& options,
                 uint64_t screenshotFrames);

} // namespace tool
