/*
 * Parses key-value text into one shared table and answers lookups from it. loadFile() reads a
 * resource and hands it to loadText(), which cuts it into lines and cleans each key and value. The
 * get() forms fill an empty table on first use, and getLocalization() adds a language prefix
 * before calling them.
 */
#include "BaseCode/Localization/LocalizedStrings.h"

#include "BaseCode/Utils/Utils.h"
#include "Platform/Files/FileUtils.h"

#include <cstring>
#include <utility>

std::map<std::string, std::string> LocalizedStrings::localizedStrings;

namespace {

void trim(std::string& s) {
    const char* blanks = " \t\r";
    const auto first = s.find_first_not_of(blanks);
    // A string of blanks only must return here, because substr() from npos would throw.
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

void stripLeading(std::string& s, char c) {
    const auto first = s.find_first_not_of(c);
    s.erase(0, first == std::string::npos ? s.size() : first);
}

void stripTrailing(std::string& s, char c) {
    const auto last = s.find_last_not_of(c);
    s.erase(last == std::string::npos ? 0 : last + 1);
}

} // namespace

void LocalizedStrings::loadFile(const std::string& path) {
    auto& files = platform::FileUtils::instance();
    if (!files.exists(path)) return;
    auto text = files.readText(path);
    if (text) loadText(*text);
}

void LocalizedStrings::loadText(const std::string& text) {
    size_t start = 0;
    // After the last line start becomes size + 1, which ends the loop; a final line break just
    // yields one more empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;

        // The markers count anywhere in the line, even inside the quotes, so a text holding "//"
        // is not loaded.
        if (line.size() >= 2 &&
            (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
             line.find("*/") != std::string::npos))
            continue;
        // The first "=" splits the line, so a text may contain "=" but a key may not.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The character just before "=" (normally the space or the closing quote) goes.
        std::string key = eq == 0 ? std::string() : line.substr(0, eq - 1);
        std::string value = line.substr(eq + 1);
        // Blanks go first, including the "\r" of Windows line ends, so that the quotes and the
        // semicolon are outermost for the next steps.
        trim(key);
        trim(value);
        stripLeading(key, '"');
        stripTrailing(key, '"');
        stripLeading(value, '"');
        stripTrailing(value, ';');
        // Cutting at the last quote drops the closing one: from "Yes; no"; the steps leave Yes; no
        // with its inner semicolon kept.
        const auto lastQuote = value.rfind('"');
        if (lastQuote != std::string::npos) value.erase(lastQuote);
        Utils::replaceAll(value, "\\n", "\n");
        localizedStrings.emplace(std::move(key), std::move(value));
    }
}

namespace {

std::function<bool()>& languageSource() {
    static std::function<bool()> source;
    return source;
}

} // namespace

void LocalizedStrings::setLanguageSource(std::function<bool()> isVietnamese) {
    languageSource() = std::move(isVietnamese);
}

std::string LocalizedStrings::get(const std::string& key, const std::string&) {
    // The default file is loaded only while the table is empty; entries loaded earlier from
    // elsewhere prevent it.
    if (localizedStrings.empty()) loadFile("res/Localized_vi");
    auto it = localizedStrings.find(key);
    return it == localizedStrings.end() ? key : it->second;
}

std::string LocalizedStrings::get(const char* key, const char*) {
    return get(std::string(key ? key : ""));
}

std::string LocalizedStrings::getLocalization(const std::string& name, const std::string&) {
    // The first test matters because calling an empty std::function throws.
    const bool vietnamese = languageSource() && languageSource()();
    // A missing text comes back with its prefix, for example "EN_Ok" for "Ok".
    return get((vietnamese ? "VI_" : "EN_") + name);
}

std::string LocalizedStrings::getLocalization(const char* name, const char*) {
    return getLocalization(std::string(name ? name : ""));
}
