/*
 * Checks which addresses may be opened and how they are handed to an outside program.
 * isOpenableUrl is tried directly on a table of addresses. The openURL tests put a small shell
 * script in the opener's place and read back the arguments it wrote, so no browser is started. The
 * opener is a process-wide setting and has to be put back after each test.
 */
#include "Platform/Device/Device.h"
#include "Platform/Core/LogOutput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using platform::Device;

namespace {

TEST(DeviceTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.brivex.cotuong", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
        {"httpx://example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::isOpenableUrl(c.url), c.openable) << c.url;
    // These 3020 characters are all allowed ones, so the length alone gets the address refused.
    EXPECT_FALSE(Device::isOpenableUrl("https://example.com/" + std::string(3000, 'a')));
}

class OpenUrlTest : public ::testing::Test {
protected:
    OpenUrlTest() { platform::LogOutput::setMuted(true); }
    ~OpenUrlTest() override {
        Device::setUrlOpener("xdg-open");
        platform::LogOutput::setMuted(false);
    }
    // An opener script that writes its arguments, one a line, and exits with `code`.
    std::string opener(int code) {
        // The script's loop quotes its arguments, so one with blanks stays on one line. The args
        // file appears when the script runs, and its absence shows that it did not.
        const std::string path = dir.file("opener.sh");
        dir.write("opener.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                   dir.file("args") + "'\nexit " + std::to_string(code) + "\n");
        // The file is started as a program, so it needs the execute permission.
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string args() const {
        std::ifstream in(dir.file("args"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testsupport::TempDir dir;
};

TEST_F(OpenUrlTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    Device::setUrlOpener(opener(0));
    // A shell would split or expand these characters. Getting them back unchanged on a single line
    // shows that the address did not pass through one.
    const std::string url = "https://example.com/a;b&c=$(id)|`x`'\"";
    EXPECT_TRUE(Device::openURL(url));
    EXPECT_EQ(args(), url + "\n");
}

TEST_F(OpenUrlTest, TheOpenersFailureIsReported) {
    // Three kinds of failure: a program that exits with 3, a path that does not exist and a bare
    // name not found along PATH.
    Device::setUrlOpener(opener(3));
    EXPECT_FALSE(Device::openURL("https://example.com"));
    Device::setUrlOpener(dir.file("no-such-program"));
    EXPECT_FALSE(Device::openURL("https://example.com"));
    Device::setUrlOpener("quorlin-no-such-opener");
    EXPECT_FALSE(Device::openURL("https://example.com"));
}

TEST_F(OpenUrlTest, TheOpenerIsFoundAlongThePath) {
    const std::string script = opener(0);
    const char* old = std::getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // The missing first folder shows that the search goes on to the next entry.
    setenv("PATH", ("/nonexistent:" + dir.path()).c_str(), 1);
    Device::setUrlOpener("opener.sh");
    const bool opened = Device::openURL("http://example.com/x");
    // Put back before the checks, so the rest of the process gets its usual PATH whatever they
    // find.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(args(), "http://example.com/x\n");
}

TEST_F(OpenUrlTest, ARefusedAddressStartsNothing) {
    Device::setUrlOpener(opener(0));
    EXPECT_FALSE(Device::openURL("file:///etc/passwd"));
    EXPECT_FALSE(std::ifstream(dir.file("args")).good());
}

} // namespace
