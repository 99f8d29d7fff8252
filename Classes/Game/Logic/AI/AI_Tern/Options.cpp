/*
 * Keeps settings as text pairs and tells registered observers of each one stored. Start-up
 * arguments, console commands and defaults all end in setValue, so observers hear of them in the
 * same way. Observers are held as plain pointers that the store does not own, so each must be
 * removed before it is destroyed.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"

#include <algorithm>
#include <sstream>

namespace tern {

Options& Options::_defaultOptions = *new Options;

// Stores before notifying, so an observer that reads the key back gets the new value. The notice
// goes out even if the value is unchanged.
void Options::setValue(const std::string& key, const std::string& value) {
    values[key] = value;
    dispatchChangeNotice(key);
}

std::string Options::getValue(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

int Options::addObserver(OptionsObserver* observer) {
    if (observer != nullptr) observers.push_back(observer);
    observerCount = static_cast<int>(observers.size());
    return observerCount;
}

// Drops every entry of the observer, so one that was added twice is gone after one call.
int Options::removeObserver(OptionsObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    observerCount = static_cast<int>(observers.size());
    return observerCount;
}

void Options::dispatchChangeNotice(const std::string& key) {
    // A copy, so an observer that adds another one while being told does no harm.
    const std::vector<OptionsObserver*> current = observers;
    for (OptionsObserver* observer : current)
        observer->optionChanged(key);
}

// Fills gaps only: a key already set, even to an empty text, keeps its value, so start-up
// arguments read earlier survive.
void Options::loadDefaults() {
    static const std::pair<const char*, const char*> defaults[] = {
        {"interface", "user"}, {"computerColor", "b"}, {"searchPly", "4"}};
    for (const auto& [key, value] : defaults)
        if (values.find(key) == values.end()) setValue(key, value);
}

void Options::setOption(const std::string& text) {
    std::istringstream in(text);
    std::string key, value;
    if (!(in >> key)) return;
    in >> value;
    // Further words are ignored, and a missing value is stored as an empty text.
    setValue(key, value);
}

static bool emptyOrDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Options::decipherCommandArgs(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "-cxboard") {
            setValue("interface", "cxboard");
        } else if (arg == "-red") {
            setValue("computerColor", "r");
        } else if (arg == "-blue" || arg == "-black") {
            setValue("computerColor", "b");
        } else if (arg == "-nobook") {
            setValue("useOpeningBook", "n");
        } else if ((arg == "-depth" || arg == "-ts") && i + 1 < argc) {
            // The next argument is consumed even if it is then rejected, so "-depth -red" sets
            // nothing.
            const std::string value = argv[++i] != nullptr ? argv[i] : "";
            if (emptyOrDigits(value)) setValue(arg == "-depth" ? "searchPly" : "tableSize", value);
        }
    }
}

bool Options::isOption(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) return false;
    std::string next;
    if (word == "cxboard") {
        setValue("interface", "cxboard");
    } else if (word == "console") {
        setValue("interface", "user");
    } else if (word == "red") {
        // Opposite to the -red argument, which gives the computer "r"; the console word gives it
        // "b".
        setValue("computerColor", "b");
    } else if (word == "blue" || word == "black") {
        setValue("computerColor", "r");
    } else if (word == "force") {
        setValue("computerColor", "n");
    } else if (word == "sd") {
        in >> next;
        // Without a number this stores an empty text, whereas st below leaves its key alone.
        setValue("searchPly", next);
    } else if (word == "post") {
        setValue("post", "on");
    } else if (word == "nopost") {
        setValue("post", "off");
    } else if (word == "st") {
        if (in >> next) setValue("st", next);
    } else if (word == "level") {
        // Recognised; time controls are not taken from the console.
    } else if (word == "set") {
        const size_t at = line.find("set ");
        // For "set searchPly 6" this passes on "searchPly 6".
        setOption(at == std::string::npos ? std::string() : line.substr(at + 4));
    } else {
        return false;
    }
    return true;
}

} // namespace tern
