// The game program: options, the resource root, the application entry, the frame loop
// and, when asked, the script driver.
#include "Classes/AppEntry.h"
#include "Classes/GameEngine.h"
#include "Classes/ProgramOptions.h"
#include "Classes/ResourceRoot.h"
#include "Classes/Script/ScriptDriver.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Takes the game from command line to exit code. Options are parsed first, then the resource root
// is found and an optional script is loaded, so bad input returns before AppEntry is built. The
// director's run call then holds control until the frame loop ends, and a script, if there is one,
// supplies the exit code. Teardown runs in a fixed order, also when no window could be opened.
int main(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "quorlin: %s\nTry 'quorlin --help' for more information.\n", error.c_str());
        return ScriptDriver::kExitBadInput;
    }
    if (options.help || options.version) {
        // Help wins when both flags are set.
        std::fputs(options.help ? ProgramOptions::usage() : ProgramOptions::versionText(), stdout);
        return 0;
    }
    platform::LogOutput::setMuted(!options.log);

    auto& files = platform::FileUtils::instance();
    std::string program = platform::FileUtils::programPath();
    if (program.empty() && argc > 0) program = argv[0];
    const std::string resources = resourceroot::find(program);
    if (resources.empty()) {
        std::string looked;
        // Candidates a and b are reported as "a and b".
        for (const auto& c : resourceroot::candidates(program))
            looked += (looked.empty() ? "" : " and ") + c;
        std::fprintf(stderr, "quorlin: the game's resources are not beside the program (looked in %s)\n",
                     looked.c_str());
        return 1;
    }
    files.setResourceRoot(resources);
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);

    // A script file is checked whole before anything starts.
    std::unique_ptr<ScriptDriver> script;
    if (!options.script.empty()) {
        script = std::make_unique<ScriptDriver>();
        // A lone dash reads the script from standard input; any other value is a file path, and
        // failing to load it ends the program.
        if (options.script == "-") {
            script->readStream(std::cin);
        } else if (!script->loadFile(options.script, error)) {
            std::fprintf(stderr, "quorlin: %s\n", error.c_str());
            return ScriptDriver::kExitBadInput;
        }
    }

    int status = 0;
    {
        // The inner block destroys app after GameEngine::shutdown but before main returns; script,
        // declared outside, outlives it.
        AppEntry app({options.video, options.audio});
        app.applicationDidFinishLaunching();
        auto& director = platform::Director::instance();
        const bool window = app.hasWindow();
        // Having no window is an error only for sdl video without a script; a script runs on in
        // headless mode.
        if (options.video == "sdl" && !window && !script) {
            std::fprintf(stderr, "quorlin: no window could be opened; run with --headless and a --script\n");
            status = 1;
        } else {
            if (script) {
                script->setHeadless(!window);
                script->start();
            }
            director.run();
            // Read only after run returns; without a script the status stays 0.
            if (script) status = script->exitCode();
        }
        app.applicationWillTerminate();
        // The screens leave before the managers they use.
        director.reset();
        GameEngine::shutdown();
    }
    return status;
}
