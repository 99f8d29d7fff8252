#include "Platform/Files/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "Platform/Core/LogOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using platform::SettingsStore;
using testsupport::TempDir;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(SettingsStore, ValuesSurviveInANewStoreOnTheSameFile) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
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
    SettingsStore again(path);
    EXPECT_EQ(again.getString("quorlin").value_or(""), tricky);
    EXPECT_EQ(again.getString("other", "none"), "2");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.getString("gone", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(SettingsStore, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    struct Case { const char* content; bool corrupt; size_t keys; };
    const Case cases[] = {
        {"", true, 0},
        {"{\"quorlin\":\"x\"", true, 0},          // cut short
        {"[\"quorlin\",\"x\"]", true, 0},         // not an object
        {"\x01\x02garbage", true, 0},
        {"{\"quorlin\":\"x\",\"n\":5}", false, 1},  // a member of the wrong type is skipped
        {"{\"quorlin\":\"x\"}", false, 1},
    };
    platform::LogOutput::setMuted(true);
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("settings.json");
        dir.write("settings.json", c.content);
        SettingsStore store(path);
        EXPECT_EQ(std::filesystem::exists(path + ".corrupt"), c.corrupt) << c.content;
        EXPECT_EQ(store.has("quorlin"), c.keys == 1) << c.content;
        if (c.corrupt) {
            EXPECT_EQ(slurp(path + ".corrupt"), c.content);
            // The next change writes a fresh, readable record.
            EXPECT_TRUE(store.setString("k", "v"));
            EXPECT_EQ(SettingsStore(path).getString("k").value_or(""), "v");
        }
    }
    platform::LogOutput::setMuted(false);
}

TEST(SettingsStore, ALeftoverTemporaryFileDoesNotReplaceTheRecord) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    dir.write("settings.json", "{\"k\":\"old\"}");
    dir.write("settings.json.tmp", "{\"k\":\"half");
    SettingsStore store(path);
    EXPECT_EQ(store.getString("k").value_or(""), "old");
}

TEST(SettingsStore, AFailedWriteIsReportedAndTheValueKeptInMemory) {
    TempDir dir;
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
    const std::string filler(4000, 'f');
    for (int round = 0; round < 6; ++round) {
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            SettingsStore store(path);
            for (long i = 0;; ++i) {
                store.setString("counter", std::to_string(i));
                store.setString("filler", filler + std::to_string(i));
                if (i == 3 + round) (void)!write(pipefd[1], "x", 1);
            }
        }
        close(pipefd[1]);
        char c;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1);  // the child is saving now
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipefd[0]);
        EXPECT_TRUE(WIFSIGNALED(status));

        platform::LogOutput::setMuted(true);
        SettingsStore after(path);
        platform::LogOutput::setMuted(false);
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt")) << "round " << round;
        ASSERT_TRUE(after.has("counter")) << "round " << round;
        const std::string filled = after.getString("filler", "");
        EXPECT_EQ(filled.substr(0, filler.size()), filler);
    }
}
