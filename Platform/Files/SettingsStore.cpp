#include "Platform/Files/SettingsStore.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/WholeFile.h"

#include <rapidjson/document.h>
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
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void SettingsStore::loadLocked() {
    values_.clear();
    writable_ = true;
    std::vector<uint8_t> bytes;
    if (!disk_.read(path_, bytes)) {
        const int error = errno;
        if (error == ENOENT) return; // no record yet
        // Anything else (an I/O error, no descriptors left, no permission) says nothing
        // about what the file holds: run on defaults and leave it as it is.
        PLOG("settings file %s cannot be read (%s); running on defaults, the file is left untouched",
             path_.c_str(), std::strerror(error));
        writable_ = false;
        return;
    }
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        const std::string aside = freeAsideName("corrupt");
        if (disk_.rename(path_.c_str(), aside.c_str()) == 0) {
            PLOG("settings file %s is unreadable; kept as %s", path_.c_str(), aside.c_str());
        } else {
            PLOG("settings file %s is unreadable and cannot be kept as %s (%s); it is left in place and "
                 "not written over",
                 path_.c_str(), aside.c_str(), std::strerror(errno));
            writable_ = false;
        }
        return;
    }
    // By index: comparing RapidJSON's member iterators is ambiguous in C++20.
    const auto members = doc.MemberBegin();
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& member = members[i];
        if (!member.value.IsString()) {
            PLOG("settings key %s is not text; ignored", member.name.GetString());
            continue;
        }
        values_[std::string(member.name.GetString(), member.name.GetStringLength())] =
            std::string(member.value.GetString(), member.value.GetStringLength());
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
    writer.EndObject();
    return writeWhole(path_, buffer.GetString(), buffer.GetSize());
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
    return getString(key).value_or(fallback);
}

bool SettingsStore::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = value;
    return writeLocked();
}

bool SettingsStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (values_.erase(key) == 0) return true;
    return writeLocked();
}

} // namespace platform
