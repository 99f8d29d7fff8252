#pragma once
// What the game asks of the device itself. The desktop has no vibrator and no screen
// lock to hold, so those two only write a log line; opening a web address hands it to
// the desktop's opener program.
#include <string>

namespace platform {

class Device {
public:
    static void vibrate(float seconds);
    static void setKeepScreenOn(bool on);

    // Opens an http or https address in the user's browser; true when the opener
    // program reported success. Anything else (other schemes, spaces or control
    // characters, an empty host) is refused without starting anything. The address is
    // passed as one argument to the program, never through a shell.
    static bool openURL(const std::string& url);
    static bool isOpenableUrl(const std::string& url);

    // The opener program, looked up along PATH ("xdg-open" at start).
    static void setUrlOpener(const std::string& program);
};

} // namespace platform
