#pragma once
// The stored-settings store: string values by key, kept in one JSON file (an object
// of string members; members of other types, from a newer build, are kept as they are
// and written back unchanged). Every change writes the whole record to "<file>.tmp", flushes
// it to disk and renames it over the file, so a crash at any moment leaves either the
// old or the new record. A file that cannot be parsed is kept aside under its own
// name, "<file>.corrupt-<YYYYmmdd-HHMMSS>", and the store starts empty. A file that
// cannot be read (for any reason but its absence) or kept aside is left untouched:
// the store runs on what it holds in memory and writes nothing during this run.
// Thread-safe.
#include "Platform/Files/FileReader.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SettingsStore {
public:
    // The file name of the process's store inside the writable folder.
    static constexpr const char* kFileName = "settings.json";

    // The store of the process: kFileName in FileUtils::instance().writablePath(),
    // opened on first use.
    static SettingsStore& instance();

    // How the store reads its file and renames a broken one aside: on failure `read`
    // leaves errno saying why (ENOENT: no record yet) and `rename` returns non-zero.
    // Tests replace them to see what a failing disk does.
    struct Disk {
        bool (*read)(const std::string& path, std::vector<uint8_t>& out) = &FileReader::readRaw;
        int (*rename)(const char* from, const char* to) = [](const char* from, const char* to) {
            return std::rename(from, to);
        };
    };

    // Opens (loads) the store kept in `filePath`.
    explicit SettingsStore(std::string filePath);
    SettingsStore(std::string filePath, Disk disk);

    std::optional<std::string> getString(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const;

    // Sets the value and writes the record; false when the write failed (the value
    // is kept in memory and written with the next change).
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    // Reads the file again, dropping what is in memory.
    void reload();
    // False when the file could not be read or kept aside: changes stay in memory.
    bool isWritable() const;
    // Keeps `text` (a broken value the caller will replace) beside the file, under its
    // own name "<file>.<label>-<YYYYmmdd-HHMMSS>"; the name, or empty when it failed.
    std::string keepCopy(const std::string& label, const std::string& text) const;
    // Keeps the file as it is on disk beside it, the same way; the name, or empty.
    std::string keepFileCopy(const std::string& label) const;
    // Where the last load kept a file it could not parse; empty when it kept none.
    std::string keptAside() const;
    const std::string& path() const { return path_; }

private:
    void loadLocked();
    bool writeLocked() const;
    // "<file>.<label>-<time stamp>", with "-2", "-3"... when that name is taken.
    std::string freeAsideName(const std::string& label) const;

    const std::string path_;
    const Disk disk_;
    bool writable_ = true;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> others_; // members that are not text, as JSON
    std::string keptAside_;
};

} // namespace platform
