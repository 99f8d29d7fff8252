/*
 * Turns the command line into option fields and supplies the usage and version texts. parse()
 * first reads the words one by one, writing straight into the fields, and then applies the rules
 * of --headless, which depend on several options together. It stops at the first error, and the
 * fields set up to then keep their new values.
 */
#include "Classes/ProgramOptions.h"

#include "Platform/Backend/BackendFactory.h"

const char* ProgramOptions::usage() {
    // The defaults named in this text are the initial values of the struct's fields, so the two
    // have to change together.
    return "Usage: quorlin [OPTION]...\n"
           "Xiangqi (Chinese chess) against the computer, in a window.\n"
           "\n"
           "  --headless       no window and no sound device (null back ends, fixed frame step)\n"
           "  --video NAME     video back end: sdl (a window, the default) or null\n"
           "  --audio NAME     audio back end: sdl (the sound device, the default) or null\n"
           "  --data-dir DIR   the folder of the user's data\n"
           "  --log            log lines to standard error\n"
           "  --script FILE    run the commands of FILE (- for standard input), see docs/scripting.md\n"
           "  -h, --help       print this text and exit\n"
           "  --version        print the version and exit\n"
           "\n"
           "Keys: in a game the arrows move the board's cursor and Enter or Space lifts and puts\n"
           "down a piece; Tab and Shift+Tab move between the buttons and Enter presses one;\n"
           "Escape is the back key; F11 full screen.\n"
           "The manual page is quorlin(6).\n";
}

const char* ProgramOptions::versionText() {
    // The version is joined in by literal concatenation, so the macro has to expand to a string
    // literal.
    return "quorlin " QUORLIN_VERSION "\n";
}

bool ProgramOptions::parse(const std::vector<std::string>& args, std::string& error) {
    bool videoGiven = false, audioGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves `i` past it, so the loop does not read it as an option.
        // The word may start with a dash, which lets "--script -" through; an empty word counts as
        // missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--video" || a == "--audio") {
            // `out` is the field itself, so a repeated option overwrites the earlier value and the
            // last one wins.
            std::string& out = a == "--video" ? video : audio;
            if (!value(out)) return false;
            if (!platform::BackendFactory::isKnown(out)) {
                error = a + " must be sdl or null, not '" + out + "'";
                return false;
            }
            (a == "--video" ? videoGiven : audioGiven) = true;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--log") {
            log = true;
        } else if (a == "--script") {
            if (!value(script)) return false;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the words does not matter. The given flags tell
    // a typed "sdl" from the default one; without them a plain --headless would be refused for the
    // default "sdl".
    if (headless) {
        if ((videoGiven && video != platform::BackendFactory::kNull) ||
            (audioGiven && audio != platform::BackendFactory::kNull)) {
            error = "--headless runs without a window and a sound device: it takes only the null back ends";
            return false;
        }
        if (script.empty()) {
            error = "--headless needs a --script: nothing else would end the game";
            return false;
        }
        video = audio = platform::BackendFactory::kNull;
    }
    return true;
}
