#pragma once
// Creates the global managers in their fixed order and loads what they need at start:
// the hub, the message queue with its router, the layer manager, the user record, the
// game controller, the process handler, then the localised strings and the set
// positions, and the language from the device on the first run.
#include <functional>

class GameEngine {
public:
    static void init();

    // 0 for a Vietnamese device ("vi_VN"), 1 for anything else. The default reads the
    // locale of the environment (LC_ALL, then LANG); an empty function restores it.
    static void setSystemLanguageSource(std::function<int()> source);
    static int getSystemLanguage();
};
