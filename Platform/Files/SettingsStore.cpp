/*
 * Keeps settings in two maps, text values and other JSON members, mirrored to one file. Loading
 * splits the file into members and sorts them between the maps; a change updates memory first and
 * then rewrites the file from both. The load also decides whether the record may be written at
 * all, and that holds until the next reload. Public methods that touch the maps or the file lock
 * the mutex, and the helpers ending in Locked rely on the caller holding it.
 */
#include "Platform/Files/SettingsStore.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/JsonParts.h"
#include "Platform/Files/WholeFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace platform {

SettingsStore& SettingsStore::instance() {
    // writablePath() ends in '/', so the name can be appended directly. The path is fixed on first
    // use: a later setWritablePath does not move this store.
    static SettingsStore store(FileUtils::instance().writablePath() + kFileName);
    return store;
}

SettingsStore::SettingsStore(std::string filePath) : SettingsStore(std::move(filePath), Disk{}) {}

SettingsStore::SettingsStore(std::string filePath, Disk disk) : path_(std::move(filePath)), disk_(disk) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void SettingsStore::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

bool SettingsStore::isWritable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writable_;
}

std::string SettingsStore::freeAsideName(const std::string& label) const {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path_ + "." + label + "-" + stamp;
    std::string name = base;
    std::error_code ec;
    // A second copy with the same label in the same second gets "-2" appended, a third "-3"; an
    // error from exists() counts as free and ends the search.
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void SettingsStore::loadLocked() {
    values_.clear();
    others_.clear();
    keptAside_.clear();
    writable_ = true;
    std::vector<uint8_t> bytes;
    if (!disk_.read(path_, bytes)) {
        // errno is saved at once, since later library calls may change it.
        const int error = errno;
        if (error == ENOENT) return; // no record yet
        // Anything else (an I/O error, no descriptors left, no permission) says nothing
        // about what the file holds: run on defaults and leave it as it is.
        PLOG("settings file %s cannot be read (%s); running on defaults, the file is left untouched",
             path_.c_str(), std::strerror(error));
        writable_ = false;
        return;
    }
    std::vector<JsonPart> parts;
    const std::string text(bytes.begin(), bytes.end());
    // Malformed text gives an empty optional and an array gives JsonKind::Array; both differ from
    // Object and are set aside.
    if (splitJson(text, parts) != JsonKind::Object) {
        const std::string aside = freeAsideName("corrupt");
        // After a successful rename the path is free and writable_ stays true, so the next change
        // starts a new file.
        if (disk_.rename(path_.c_str(), aside.c_str()) == 0) {
            PLOG("settings file %s is unreadable; kept as %s", path_.c_str(), aside.c_str());
            keptAside_ = aside;
        } else {
            PLOG("settings file %s is unreadable and cannot be kept as %s (%s); it is left in place and "
                 "not written over",
                 path_.c_str(), aside.c_str(), std::strerror(errno));
            writable_ = false;
        }
        return;
    }
    // A key repeated in the file ends with its last value: erasing it from the other map keeps
    // each key in one map, so {"a":"x","a":1} leaves only the 1, in others_.
    for (JsonPart& part : parts) {
        if (std::optional<std::string> value = jsonString(part.json)) {
            others_.erase(part.name);
            values_[part.name] = std::move(*value);
        } else {
            // A value of a newer build: kept as it was and written back with the rest.
            PLOG("settings key %s is not text; kept as it is", part.name.c_str());
            values_.erase(part.name);
            others_[part.name] = std::move(part.json);
        }
    }
}

bool SettingsStore::writeLocked() const {
    if (!writable_) {
        PLOG("settings %s not written: the file on disk could not be read or kept aside", path_.c_str());
        return false;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [k, v] : values_) {
        writer.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
    }
    for (const auto& [k, json] : others_) {
        writer.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        writer.RawValue(json.data(), json.size(), rapidjson::kObjectType);
    }
    writer.EndObject();
    return writeWhole(path_, buffer.GetString(), buffer.GetSize());
}

std::string SettingsStore::keptAside() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptAside_;
}

std::string SettingsStore::keepFileCopy(const std::string& label) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint8_t> bytes;
    if (!disk_.read(path_, bytes)) return {};
    const std::string name = freeAsideName(label);
    return writeWhole(name, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ? name : std::string();
}

std::string SettingsStore::keepCopy(const std::string& label, const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string name = freeAsideName(label);
    return writeWhole(name, text.data(), text.size()) ? name : std::string();
}

std::optional<std::string> SettingsStore::getString(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    // No lock here: the call takes it, and std::mutex cannot be locked twice by one thread.
    return getString(key).value_or(fallback);
}

// A member that is not text reports as absent.
bool SettingsStore::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = value;
    // Without this a former non-text member would be written a second time under the same key.
    others_.erase(key);
    return writeLocked();
}

bool SettingsStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The sum makes both erases run, where || could skip the second; when neither finds the key,
    // nothing is written.
    if (values_.erase(key) + others_.erase(key) == 0) return true;
    return writeLocked();
}

} // namespace platform
