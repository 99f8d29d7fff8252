#pragma once
// Every user-visible text in Vietnamese ("VI_" keys) and English ("EN_" keys), and the
// set positions ("FEN1" ...), in one class-wide table filled from key-value text
// files. Line format: "KEY" = "text"; — a line holding "/*", "//" or "*/" is a
// comment, a line without "=" is skipped, "\n" in a text is a line break, and the
// first definition of a key wins. Main thread only.
#include <functional>
#include <map>
#include <string>

class LocalizedStrings {
public:
    // Adds the entries of a resource file; a missing file changes nothing.
    static void loadFile(const std::string& path);
    // Adds the entries of a text in the file format.
    static void loadText(const std::string& text);

    // The text of `key`, or `key` itself when there is none. An empty table first
    // loads "res/Localized_vi". The second argument is not used.
    static std::string get(const std::string& key, const std::string& defaultText = "");
    static std::string get(const char* key, const char* defaultText = nullptr);
    // The text of `name` in the current language: "VI_" + name for language 0,
    // "EN_" + name otherwise (also while the language is unset).
    static std::string getLocalization(const std::string& name, const std::string& defaultText = "");
    static std::string getLocalization(const char* name, const char* defaultText = nullptr);

    static const std::map<std::string, std::string>& table() { return localizedStrings; }
    // Empties the table (tests; the game never clears it).
    static void reset() { localizedStrings.clear(); }
    // Where getLocalization learns whether the user's language is Vietnamese; start-up
    // installs the user record's choice. Without a source the texts are English.
    static void setLanguageSource(std::function<bool()> isVietnamese);

private:
    static std::map<std::string, std::string> localizedStrings;
};
