#pragma once
// The stored-settings store: string values by key, kept in one JSON file (an object
// of string members). Every change writes the whole record to "<file>.tmp", flushes
// it to disk and renames it over the file, so a crash at any moment leaves either the
// old or the new record. A file that cannot be parsed is kept aside as
// "<file>.corrupt" and the store starts empty. Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
public:
    // The file name of the process's store inside the writable folder.
    static constexpr const char* kFileName = "settings.json";

    // The store of the process: kFileName in FileUtils::instance().writablePath(),
    // opened on first use.
    static SettingsStore& instance();

    // Opens (loads) the store kept in `filePath`.
    explicit SettingsStore(std::string filePath);

    std::optional<std::string> getString(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const;

    // Sets the value and writes the record; false when the write failed (the value
    // is kept in memory and written with the next change).
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    // Reads the file again, dropping what is in memory.
    void reload();
    const std::string& path() const { return path_; }

private:
    void loadLocked();
    bool writeLocked() const;

    const std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

} // namespace platform
