#include "Platform/Files/SettingsStore.h"

#include "Platform/Files/FileReader.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Core/LogOutput.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store(FileUtils::instance().writablePath() + kFileName);
    return store;
}

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void SettingsStore::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void SettingsStore::loadLocked() {
    values_.clear();
    std::vector<uint8_t> bytes;
    if (!FileReader::readRaw(path_, bytes)) return;  // no record yet
    rapidjson::Document doc;
    doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        const std::string aside = path_ + ".corrupt";
        PLOG("settings file %s is unreadable; kept as %s", path_.c_str(), aside.c_str());
        std::rename(path_.c_str(), aside.c_str());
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
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [k, v] : values_) {
        writer.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
    }
    writer.EndObject();

    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        PLOG("cannot write settings %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, buffer.GetString(), buffer.GetSize()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        PLOG("cannot write settings %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(path_);
    return true;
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
