#pragma once
// A fresh, empty folder for one test, removed with everything in it at the end.
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;
    // Writes `content` to file(name), creating the folders on the way.
    void write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

} // namespace testsupport
