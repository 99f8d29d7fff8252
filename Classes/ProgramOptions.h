#pragma once
// The options of the game program:
//   --headless           no window and no sound device: the null back ends, fixed frame
//                        step; needs a script
//   --video sdl|null     the video back end (default sdl; null with --headless)
//   --audio sdl|null     the audio back end (default sdl; null with --headless)
//   --data-dir DIR       the user's data folder
//   --log                log lines to standard error
//   --script FILE|-      run a script (docs/scripting.md); "-" reads standard input
//   --help, -h           the usage text
//   --version            the version
#include <string>
#include <vector>

struct ProgramOptions {
    bool headless = false;
    std::string video = "sdl";
    std::string audio = "sdl";
    std::string dataDir;
    bool log = false;
    std::string script; // empty: none; "-": standard input
    bool help = false;
    bool version = false;

    static const char* usage();
    // "quorlin <version>" and a newline.
    static const char* versionText();
    // Reads the words after the program name; false with `error` set on a bad argument.
    bool parse(const std::vector<std::string>& args, std::string& error);
};
