/*
 * Checks how a FileUtils object turns short names into files on disk and reads them back. The
 * fixture builds a small folder tree, makes it the resource root, and each fixture test then adds
 * the search paths it needs, because the order of those calls decides which file answers. Reads
 * come back as optionals, so a refused or missing file can be told from an empty one. Later tests
 * go below that level to the FileReader, with its size limit and errno values, and swap in a
 * reader of their own. The last two tests leave the fixture aside and cover the writable folder,
 * which is taken from environment variables.
 */
#include "Platform/Files/FileUtils.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileReader.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using platform::FileReader;
using platform::FileUtils;
using testsupport::EnvVar;
using testsupport::TempDir;

namespace {

// FEN exists in two folders with different text, so the text that comes back tells which folder
// answered. The temporary folder is declared before the FileUtils object and so outlives it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Quorlin/res/FEN", "in res");
        dir.write("Quorlin/res/only_res", "only res");
        dir.write("Quorlin/FEN", "in Quorlin");
        dir.write("top.txt", "at the root");
        files.setResourceRoot(dir.path());
    }
    TempDir dir;
    FileUtils files;
};

} // namespace

TEST_F(FileUtilsTest, NamesResolveToTheFirstSearchPathThatHasThem) {
    files.addSearchPath("Quorlin");
    files.addSearchPath("Quorlin/res");
    files.addSearchPath("/");
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"FEN", "in Quorlin"},      // first search path wins
        {"only_res", "only res"},   // found under the second
        {"res/FEN", "in res"},      // a name with a folder, under the first
        {"top.txt", "at the root"}, // "/" is the resource root
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(files.exists(c.name)) << c.name;
        EXPECT_EQ(files.readText(c.name).value_or("<none>"), c.text) << c.name;
    }
    // A name that no search path holds gives an empty path rather than a guess at where it might
    // be.
    EXPECT_EQ(files.fullPath("missing"), "");
    EXPECT_FALSE(files.readBytes("missing").has_value());
}

TEST_F(FileUtilsTest, SearchPathsAppendInOrderWithoutDuplicatesAndCanGoFirst) {
    files.addSearchPath("Quorlin/res");
    files.addSearchPath("Quorlin");
    // Repeating a path neither adds a second entry nor moves the first, so FEN still comes from
    // Quorlin/res.
    files.addSearchPath("Quorlin/res");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"Quorlin/res", "Quorlin"}));
    EXPECT_EQ(files.readText("FEN").value_or(""), "in res");
    // The second argument puts the path at the front. The fixture creates no such folder, so a
    // path need not exist to be listed.
    files.addSearchPath("Quorlin/x", true);
    EXPECT_EQ(files.searchPaths().front(), "Quorlin/x");
}

TEST_F(FileUtilsTest, TheWritableFolderCanBeSearchedFirst) {
    TempDir writable;
    writable.write("FEN", "written by the game");
    files.setWritablePath(writable.path());
    files.addSearchPath("Quorlin");
    // Setting the writable folder does not make it a search path by itself, so the copy under
    // Quorlin still answers here.
    EXPECT_EQ(files.readText("FEN").value_or(""), "in Quorlin");
    files.putWritablePathFirst();
    files.putWritablePathFirst(); // once only
    // Two entries: Quorlin and the writable folder, although the latter was put first twice.
    EXPECT_EQ(files.searchPaths().size(), 2u);
    EXPECT_EQ(files.readText("FEN").value_or(""), "written by the game");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAreAndParentStepsAreRefused) {
    files.addSearchPath("Quorlin/res");
    // An absolute name bypasses the search paths: top.txt is not in Quorlin/res, yet it is found.
    EXPECT_EQ(files.readText(dir.file("top.txt")).value_or(""), "at the root");
    platform::LogOutput::setMuted(true);
    EXPECT_FALSE(files.exists("../top.txt"));
    // The parent steps here outnumber the folder before them: x/.. cancels out and one step up
    // remains.
    EXPECT_FALSE(files.exists("x/../../top.txt"));
    EXPECT_FALSE(files.readText("../../FEN").has_value());
    platform::LogOutput::setMuted(false);
    EXPECT_FALSE(files.readBytes("").has_value());
}

TEST_F(FileUtilsTest, AFolderExistsButCannotBeReadAsAFile) {
    EXPECT_TRUE(files.exists("Quorlin"));
    // The optional is empty, not an engaged one with zero bytes, which would mean an empty file.
    EXPECT_FALSE(files.readBytes("Quorlin").has_value());
}

TEST_F(FileUtilsTest, BytesAreReadWholeIncludingZerosAndLargeFiles) {
    std::string content(100000, 'a');
    // A zero byte at index 5 would cut the content to five characters if it were handled as a C
    // string, and the different last byte shows up a lost tail.
    content[5] = '\0';
    content.back() = 'z';
    dir.write("big.bin", content);
    auto bytes = files.readBytes("big.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    dir.write("empty", "");
    auto empty = files.readBytes("empty");
    // An empty file is a successful read of zero bytes, unlike the missing file tested above.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, FilesAboveTheLimitAndEndlessDevicesAreRefused) {
    const std::string sparse = dir.file("huge.bin");
    { std::ofstream out(sparse, std::ios::binary); }
    // Growing the file by its size alone puts it one byte above the limit without writing that
    // much data.
    std::filesystem::resize_file(sparse, platform::FileReader::kMaxFileSize + 1);
    platform::LogOutput::setMuted(true);
    // The device has no end and reports no useful size, so the limit must also hold for the bytes
    // actually read.
    for (const std::string& path : {sparse, std::string("/dev/zero")}) {
        // Starting with one byte proves that a refused read clears the output.
        std::vector<uint8_t> bytes{1};
        // Reset first, so that the value checked below must come from this call.
        errno = 0;
        EXPECT_FALSE(platform::FileReader::readRaw(path, bytes)) << path;
        EXPECT_EQ(errno, EFBIG) << path;
        EXPECT_TRUE(bytes.empty()) << path;
    }
    platform::LogOutput::setMuted(false);
    std::vector<uint8_t> none;
    errno = 0;
    EXPECT_FALSE(platform::FileReader::readRaw(dir.file("absent"), none));
    EXPECT_EQ(errno, ENOENT);
}

// The reader gets the resolved path, not the short name, and its false reaches the caller as an
// empty optional.
TEST_F(FileUtilsTest, AReplacedReaderSeesTheFullPathAndCanRefuse) {
    struct Upper : FileReader {
        std::string lastPath;
        bool read(const std::string& fullPath, std::vector<uint8_t>& out) override {
            lastPath = fullPath;
            if (fullPath.find("top") == std::string::npos) return false;
            if (!readRaw(fullPath, out)) return false;
            for (auto& c : out)
                c = static_cast<uint8_t>(std::toupper(c));
            return true;
        }
    };
    // The test keeps its own shared pointer so that it can look at lastPath after the read.
    auto upper = std::make_shared<Upper>();
    files.setReader(upper);
    EXPECT_EQ(files.readText("top.txt").value_or(""), "AT THE ROOT");
    EXPECT_EQ(std::filesystem::path(upper->lastPath), std::filesystem::path(dir.file("top.txt")));
    EXPECT_FALSE(files.readText("Quorlin/FEN").has_value());
    // A null reader brings the default one back: the text is no longer in capitals.
    files.setReader(nullptr);
    EXPECT_EQ(files.readText("top.txt").value_or(""), "at the root");
}

// QUORLIN_DATA_DIR is used as it is, XDG_DATA_HOME gets quorlin/ added, and HOME gets
// .local/share/quorlin/. An empty variable counts as unset, and the result ends in a single slash
// whether or not the variable did.
TEST(FileUtilsWritable, TheEnvironmentChoosesTheDefaultFolder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/d/q", "/x", "/h", "/d/q/"},
        {"/d/q/", nullptr, "/h", "/d/q/"},
        {nullptr, "/x", "/h", "/x/quorlin/"},
        {"", "/x", "/h", "/x/quorlin/"},
        {nullptr, nullptr, "/h", "/h/.local/share/quorlin/"},
        {nullptr, "", "/h", "/h/.local/share/quorlin/"},
    };
    for (const auto& c : cases) {
        // The three settings live for one pass of the loop, so each case sets all the variables
        // afresh.
        EnvVar a("QUORLIN_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(FileUtils::defaultWritablePath(), c.expected);
    }
}

TEST(FileUtilsWritable, TheWritableFolderIsCreatedWhenAskedFor) {
    TempDir dir;
    EnvVar a("QUORLIN_DATA_DIR", (dir.path() + "/a/b").c_str());
    FileUtils files;
    // Asking for the path creates both missing levels, a and then b, and adds the closing slash.
    EXPECT_EQ(files.writablePath(), dir.path() + "/a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/a/b"));
    files.setWritablePath(dir.path() + "/c");
    EXPECT_EQ(files.writablePath(), dir.path() + "/c/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/c"));
}
