#pragma once
// The file reader of the game: resource names are looked up along the search paths,
// read whole through a replaceable reader delegate, and the writable folder holds
// what the game stores.
//
// A relative resource name ("res/FEN") is tried under each search path in order and
// resolves to the first existing file. Relative search paths are taken under the
// resource root; "" and "/" mean the root itself. Absolute names are used as they
// are. Names with a ".." component are refused (they could leave the resource
// folders). Lookups and reads are thread-safe (the texture cache reads in the
// background); changing the paths or the reader is meant for start-up.
#include "Platform/Files/FileReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

namespace platform {

class FileUtils {
public:
    static FileUtils& instance();

    FileUtils();

    // The folder relative search paths are taken under (the current folder at start).
    void setResourceRoot(const std::string& root);
    std::string resourceRoot() const;

    // Appends `path` at the end of the search list (at the front when `front`); a path
    // already in the list is not added again.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> searchPaths() const;
    // Puts the writable folder at the front of the search list (once).
    void putWritablePathFirst();

    // The full path of an existing file or folder, or "" when none is found.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;

    // The whole file through the reader delegate; nothing when missing or unreadable.
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    // The reader delegate; null restores the plain disk reader.
    void setReader(std::shared_ptr<FileReader> reader);
    std::shared_ptr<FileReader> reader() const;

    // The folder the game writes to, with a trailing '/', created when needed:
    // $QUORLIN_DATA_DIR, else $XDG_DATA_HOME/quorlin, else ~/.local/share/quorlin.
    std::string writablePath() const;
    // Overrides the writable folder (tests, tools); "" goes back to the environment.
    void setWritablePath(const std::string& path);

    // The default writable folder from the environment, without creating it.
    static std::string defaultWritablePath();
    // The running program's own file, links resolved ("" when the system does not say).
    static std::string programPath();

private:
    std::string resolveLocked(const std::string& name) const;

    mutable std::shared_mutex mutex_;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::shared_ptr<FileReader> reader_;
    std::string writable_;
};

} // namespace platform
