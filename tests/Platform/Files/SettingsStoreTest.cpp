/*
 * Checks a store of string values kept as a JSON object in one file, mostly with regard to what
 * happens when that file is broken, unreadable or cut off. The tests put content on disk, build a
 * store on it, and then compare what the store says with the raw bytes and with the files kept
 * aside. The file is read when the store is built, so the content and any simulated error must be
 * in place before that. Failures that are hard to cause for real are brought in by passing
 * replacement read and rename functions to the constructor. The last test uses a real child
 * process and kills it while it saves.
 */
#include "Platform/Files/SettingsStore.h"
#include "Platform/Core/LogOutput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::SettingsStore;
using testsupport::TempDir;

namespace {

// Reads in binary mode so that the bytes are compared unchanged. A file that cannot be opened
// gives the same empty text as an empty one.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The files kept aside beside `path` whose names start "<path>.<label>-", oldest name first.
std::vector<std::string> keptAside(const std::string& path, const std::string& label = "corrupt") {
    const std::filesystem::path file(path);
    // For settings.json and the default label the prefix is "settings.json.corrupt-", so the
    // settings file itself and its .tmp file do not match.
    const std::string prefix = file.filename().string() + "." + label + "-";
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path().string());
    // A directory iterator promises no order, so the names are sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// The replacement read is a plain function with no state of its own, so a test hands it the errno
// value through this variable, before it builds the store.
int g_readError = 0;
bool failingRead(const std::string&, std::vector<uint8_t>& out) {
    out.clear();
    errno = g_readError;
    return false;
}
// Fails the way rename does, with -1 and errno set, as on a read-only file system.
int failingRename(const char*, const char*) {
    errno = EROFS;
    return -1;
}

} // namespace

TEST(SettingsStore, ValuesSurviveInANewStoreOnTheSameFile) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // Quotes, braces, a backslash, control characters and non-ASCII letters all need correct
    // escaping or encoding to survive the trip through JSON.
    const std::string tricky = "{\"a\":[1,2]}\n\t\"quoted\" \\ Việt Nam";
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.has("quorlin"));
        EXPECT_TRUE(store.setString("quorlin", tricky));
        EXPECT_TRUE(store.setString("other", "1"));
        EXPECT_TRUE(store.setString("other", "2"));
        EXPECT_TRUE(store.setString("gone", "x"));
        EXPECT_TRUE(store.remove("gone"));
    }
    // The first store is gone by now, so these values can come from the file alone.
    SettingsStore again(path);
    EXPECT_EQ(again.getString("quorlin").value_or(""), tricky);
    EXPECT_EQ(again.getString("other", "none"), "2");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.getString("gone", "none"), "none");
    // No temporary file stays behind after successful saves.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A broken file is renamed, not deleted, and its bytes stay as they were. An empty file counts as
// broken too, while a valid object with one unsuitable member does not.
TEST(SettingsStore, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* content;
        bool corrupt;
        size_t keys;
    };
    const Case cases[] = {
        {"", true, 0},
        {"{\"quorlin\":\"x\"", true, 0},  // cut short
        {"[\"quorlin\",\"x\"]", true, 0}, // not an object
        {"\x01\x02garbage", true, 0},
        {"{\"quorlin\":\"x\",\"n\":5}", false, 1}, // a member of the wrong type is skipped
        {"{\"quorlin\":\"x\"}", false, 1},
    };
    platform::LogOutput::setMuted(true);
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("settings.json");
        dir.write("settings.json", c.content);
        SettingsStore store(path);
        const auto aside = keptAside(path);
        EXPECT_EQ(aside.size(), c.corrupt ? 1u : 0u) << c.content;
        // The only key asked for is quorlin, so a count of 1 means that it was read.
        EXPECT_EQ(store.has("quorlin"), c.keys == 1) << c.content;
        // The size is tested again because the expectation above does not stop the test, and
        // aside[0] needs an element.
        if (c.corrupt && aside.size() == 1) {
            EXPECT_EQ(slurp(aside[0]), c.content);
            // The next change writes a fresh, readable record.
            EXPECT_TRUE(store.setString("k", "v"));
            EXPECT_EQ(SettingsStore(path).getString("k").value_or(""), "v");
        }
    }
    platform::LogOutput::setMuted(false);
}

TEST(SettingsStore, EveryBrokenFileIsKeptUnderItsOwnName) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    const char* broken[] = {"{\"quorlin\":", "not json", "[1]"};
    platform::LogOutput::setMuted(true);
    for (const char* content : broken) {
        dir.write("settings.json", content);
        SettingsStore store(path);
        // Once the broken file has been moved out of the way, nothing is left to overwrite and the
        // store may write.
        EXPECT_TRUE(store.isWritable());
    }
    platform::LogOutput::setMuted(false);
    const auto aside = keptAside(path);
    // Three files in quick succession must give three names; a name used twice would lose an
    // earlier copy.
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& name : aside)
        contents.push_back(slurp(name));
    // The order of the names need not be the order of writing, so the contents are sorted. By
    // first character that gives "[", "n", "{".
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"[1]", "not json", "{\"quorlin\":"}));
}

// An error while reading says nothing about the content, so the store must not treat the file as
// empty or broken. It turns read-only towards the disk and works from memory.
TEST(SettingsStore, AFileThatCannotBeReadIsNeitherTakenAsNoRecordNorWrittenOver) {
    const std::string record = "{\"quorlin\":\"the whole user record\"}";
    for (int error : {EIO, EMFILE, EACCES}) {
        SCOPED_TRACE(std::strerror(error));
        TempDir dir;
        const std::string path = dir.file("settings.json");
        dir.write("settings.json", record);
        // Must be set before the constructor runs, since that is where the read happens.
        g_readError = error;
        LogCapture log;
        SettingsStore store(path, {&failingRead});
        EXPECT_NE(log.text().find("cannot be read (" + std::string(std::strerror(error)) + ")"),
                  std::string::npos)
            << log.text();
        EXPECT_FALSE(store.isWritable());
        EXPECT_FALSE(store.has("quorlin"));
        // The run goes on with the value in memory; the file keeps the record.
        EXPECT_FALSE(store.setString("languageGame", "1"));
        // The false above means "not saved", not "not set": the value is there for the rest of the
        // run.
        EXPECT_EQ(store.getString("languageGame", ""), "1");
        EXPECT_FALSE(store.remove("languageGame"));
        EXPECT_EQ(slurp(path), record);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
    // Absence is not a failure: a first run writes its record.
    TempDir dir;
    // ENOENT is the one error here that leaves the store writable, as there is no record to lose.
    g_readError = ENOENT;
    SettingsStore first(dir.file("settings.json"), {&failingRead});
    EXPECT_TRUE(first.isWritable());
    EXPECT_TRUE(first.setString("k", "v"));
}

TEST(SettingsStore, ABrokenFileThatCannotBeKeptAsideIsSaidSoAndLeftInPlace) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    dir.write("settings.json", "{broken");
    LogCapture log;
    // The real read finds the broken text, and then the rename fails.
    SettingsStore store(path, {&platform::FileReader::readRaw, &failingRename});
    EXPECT_NE(log.text().find("cannot be kept as"), std::string::npos) << log.text();
    // "cannot be " is 10 characters long, so this holds only if the first "kept as" in the log is
    // the one inside the failure message. A claim of success before it would break the equality.
    EXPECT_EQ(log.text().find("kept as"), log.text().find("cannot be kept as") + 10) << log.text();
    // Saving would destroy the sole copy of the broken text, so it is refused.
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_EQ(slurp(path), "{broken");
    EXPECT_TRUE(keptAside(path).empty());
}

TEST(SettingsStore, ACopyOfABrokenValueIsKeptBesideTheFile) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    SettingsStore store(path);
    const std::string first = store.keepCopy("quorlin.corrupt", "{bad one");
    const std::string second = store.keepCopy("quorlin.corrupt", "{bad two");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The same label twice must give two names, or the second copy would replace the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(slurp(first), "{bad one");
    EXPECT_EQ(slurp(second), "{bad two");
    EXPECT_EQ(keptAside(path, "quorlin.corrupt").size(), 2u);
    platform::LogOutput::setMuted(true);
    SettingsStore nowhere(dir.file("no/such/folder/settings.json"));
    // With no folder to write to, the empty name tells the caller that no copy was made.
    EXPECT_EQ(nowhere.keepCopy("quorlin.corrupt", "x"), "");
    platform::LogOutput::setMuted(false);
}

TEST(SettingsStore, ALeftoverTemporaryFileDoesNotReplaceTheRecord) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    dir.write("settings.json", "{\"k\":\"old\"}");
    // This is what a save cut short would leave: half a record under the temporary name, which
    // must not be taken for the real one.
    dir.write("settings.json.tmp", "{\"k\":\"half");
    SettingsStore store(path);
    EXPECT_EQ(store.getString("k").value_or(""), "old");
}

TEST(SettingsStore, AFailedWriteIsReportedAndTheValueKeptInMemory) {
    TempDir dir;
    // The folder does not exist, so the store starts empty and the later save has nowhere to go.
    SettingsStore store(dir.file("no/such/folder/settings.json"));
    platform::LogOutput::setMuted(true);
    EXPECT_FALSE(store.setString("k", "v"));
    platform::LogOutput::setMuted(false);
    EXPECT_EQ(store.getString("k").value_or(""), "v");
}

// A child process saves without end and is killed at an arbitrary moment; whatever
// is on disk afterwards must load and hold one of the records the child wrote.
TEST(SettingsStore, KillingTheProcessWhileItSavesLeavesAWholeRecord) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // The long value makes each save larger, which gives the kill more chance to land in the
    // middle of one.
    const std::string filler(4000, 'f');
    // The rounds share one file, so from the second round on the child starts from what a killed
    // process left.
    for (int round = 0; round < 6; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            SettingsStore store(path);
            // The loop has no exit, so the child never returns into the test framework.
            for (long i = 0;; ++i) {
                store.setString("counter", std::to_string(i));
                store.setString("filler", filler + std::to_string(i));
                // The byte goes out after i reaches 3 + round, so in round 0 after four passes, or
                // eight saves. Each round therefore signals one pass later.
                if (i == 3 + round) (void)!write(pipefd[1], "x", 1);
            }
        }
        // With the parent's write end closed, a child that dies early makes the read below return
        // 0 instead of blocking.
        close(pipefd[1]);
        char c;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1); // the child is saving now
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone ensures that nothing writes to the file while it is
        // checked.
        waitpid(child, &status, 0);
        close(pipefd[0]);
        EXPECT_TRUE(WIFSIGNALED(status));

        platform::LogOutput::setMuted(true);
        SettingsStore after(path);
        platform::LogOutput::setMuted(false);
        EXPECT_TRUE(keptAside(path).empty()) << "round " << round;
        ASSERT_TRUE(after.has("counter")) << "round " << round;
        const std::string filled = after.getString("filler", "");
        // The value ends in a changing number, so only the first 4000 characters are compared.
        EXPECT_EQ(filled.substr(0, filler.size()), filler);
    }
}
