/*
 * Turns resource names into paths on disk, reads the files whole through a replaceable reader, and
 * works out and creates the folder the game writes to. Lookups hold a shared lock on the one mutex
 * that guards the root, the search list, the reader and the writable folder; setters hold it
 * exclusively. The mutex is not recursive, so a method that calls another locking method must do
 * so before taking the lock itself. File content is read after the lock is released.
 */
#include "Platform/Files/FileUtils.h"

#include "Platform/Core/LogOutput.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

class DiskReader : public FileReader {
public:
    bool read(const std::string& fullPath, std::vector<uint8_t>& out) override {
        return readRaw(fullPath, out);
    }
};

// Compares whole path components, so "a/../b" is caught while "a..b" passes.
bool hasParentComponent(const std::string& name) {
    for (const auto& part : fs::path(name))
        if (part == "..") return true;
    return false;
}

// The error_code overload does not throw: a path that cannot be examined counts as absent.
bool existsOnDisk(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() : reader_(std::make_shared<DiskReader>()) {}

void FileUtils::setResourceRoot(const std::string& root) {
    std::unique_lock lock(mutex_);
    root_ = root;
}

std::string FileUtils::resourceRoot() const {
    std::shared_lock lock(mutex_);
    return root_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::unique_lock lock(mutex_);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) != searchPaths_.end()) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::unique_lock lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths)
        if (std::find(searchPaths_.begin(), searchPaths_.end(), p) == searchPaths_.end())
            searchPaths_.push_back(p);
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::shared_lock lock(mutex_);
    return searchPaths_;
}

void FileUtils::putWritablePathFirst() {
    // writablePath() takes the lock itself, so it is called first; calling it under the unique
    // lock would deadlock. Erasing before inserting moves an entry already in the list instead of
    // duplicating it.
    const std::string w = writablePath();
    std::unique_lock lock(mutex_);
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), w), searchPaths_.end());
    searchPaths_.insert(searchPaths_.begin(), w);
}

// The caller must hold mutex_, shared or exclusive, because root_ and searchPaths_ are read
// without locking here.
std::string FileUtils::resolveLocked(const std::string& name) const {
    if (name.empty()) return {};
    if (hasParentComponent(name)) {
        PLOG("refused resource name with '..': %s", name.c_str());
        return {};
    }
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) return existsOnDisk(asGiven) ? name : std::string();
    const fs::path root = root_.empty() ? fs::path(".") : fs::path(root_);
    auto tryUnder = [&](const std::string& searchPath) -> std::string {
        // With root "/g" and name "a.png", the search path "res" gives "/g/res/a.png", "" gives
        // "/g/a.png" and "/m" gives "/m/a.png".
        fs::path base = (searchPath.empty() || searchPath == "/") ? root
                        : fs::path(searchPath).is_absolute()      ? fs::path(searchPath)
                                                                  : root / searchPath;
        const fs::path candidate = base / asGiven;
        return existsOnDisk(candidate) ? candidate.lexically_normal().string() : std::string();
    };
    if (searchPaths_.empty()) return tryUnder("");
    for (const auto& sp : searchPaths_) {
        std::string found = tryUnder(sp);
        if (!found.empty()) return found;
    }
    return {};
}

std::string FileUtils::fullPath(const std::string& name) const {
    std::shared_lock lock(mutex_);
    return resolveLocked(name);
}

bool FileUtils::exists(const std::string& name) const {
    return !fullPath(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) const {
    std::string path;
    std::shared_ptr<FileReader> reader;
    {
        // Path and reader are copied under one lock; the shared_ptr then keeps the reader alive
        // through the unlocked read even if setReader replaces it meanwhile.
        std::shared_lock lock(mutex_);
        path = resolveLocked(name);
        reader = reader_;
    }
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // resolveLocked also accepts folders, which have no bytes to read.
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::vector<uint8_t> out;
    if (!reader->read(path, out)) return std::nullopt;
    return out;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::setReader(std::shared_ptr<FileReader> reader) {
    std::unique_lock lock(mutex_);
    reader_ = reader ? std::move(reader) : std::make_shared<DiskReader>();
}

std::shared_ptr<FileReader> FileUtils::reader() const {
    std::shared_lock lock(mutex_);
    return reader_;
}

std::string FileUtils::defaultWritablePath() {
    // A variable set to an empty string counts as unset here and below.
    if (const char* d = std::getenv("QUORLIN_DATA_DIR"); d && *d) return withSlash(d);
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return withSlash(std::string(x) + "/quorlin");
    const char* home = std::getenv("HOME");
    return withSlash(std::string(home && *home ? home : ".") + "/.local/share/quorlin");
}

std::string FileUtils::programPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string FileUtils::writablePath() const {
    std::string path;
    {
        std::shared_lock lock(mutex_);
        path = writable_;
    }
    if (path.empty()) path = defaultWritablePath();
    // The folder is created on each call when missing; a failure is only logged, so a returned
    // path does not prove that the folder exists.
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) PLOG("cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::unique_lock lock(mutex_);
    // withSlash leaves "" alone, which writablePath() reads as no override.
    writable_ = withSlash(path);
}

} // namespace platform
