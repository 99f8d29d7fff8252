#pragma once
// A string key-value store with change notification. The process-wide instance
// Options::_defaultOptions carries the Tern engine's switches and search depth. Options
// also reads start-up arguments and console commands of a text front end.
// Used from the main thread only.
#include "Classes/Game/Logic/AI/AI_Tern/OptionsObserver.h"

#include <map>
#include <string>
#include <vector>

namespace tern {

class Options {
public:
    // Never destroyed, so engines held by process-lifetime objects can still leave it
    // while the process ends.
    static Options& _defaultOptions;

    // Inserts or replaces the value, then notifies every observer of the key.
    void setValue(const std::string& key, const std::string& value);
    // The value, or an empty text when the key was never set.
    std::string getValue(const std::string& key) const;
    // Observers are notified in the order added; returns the new observer count.
    int addObserver(OptionsObserver* observer);
    // Forgets `observer` (an engine does this when it is destroyed); returns the new count.
    int removeObserver(OptionsObserver* observer);
    void dispatchChangeNotice(const std::string& key);
    // "interface" = "user", "computerColor" = "b", "searchPly" = "4" where absent.
    void loadDefaults();
    // "KEY VALUE": the first word is the key, the second the value.
    void setOption(const std::string& text);
    // Start-up arguments (argv[0] is the program name and is skipped).
    void decipherCommandArgs(int argc, const char* const* argv);
    // A console command; true when its first word is recognised.
    bool isOption(const std::string& line);

private:
    std::map<std::string, std::string> values;
    std::vector<OptionsObserver*> observers;
    int observerCount = 0;
};

} // namespace tern
