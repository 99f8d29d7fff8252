// The device questions through the bridge, their fallbacks, the store page and the exit.
#include "BaseCode/Platforms/PlatformUtils.h"
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Device/Device.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::NativeBridge;

namespace {

// The bridge is one object for the whole process, so answers left by one test would reach the
// next; it is emptied before and after each.
class PlatformUtilsTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        bridge().clear();
    }
    void TearDown() override {
        bridge().clear();
        // The test's opener may hold references to locals that are gone by now, so it must not
        // stay installed.
        PlatformUtils::setUrlOpener(nullptr);
        platform::Device::setUrlOpener("xdg-open");
        DirectorFixture::TearDown();
    }
    static NativeBridge& bridge() { return NativeBridge::instance(); }
    // Registers a method that returns a fixed value, held by copy in the lambda. Answering the
    // same method and signature again replaces the earlier value, which the loops below rely on.
    static void answer(const char* method, const char* signature, NativeBridge::Value value) {
        bridge().registerStaticMethod(PlatformUtils::kClassName, method, signature,
                                      [value] { return value; });
    }
};

TEST_F(PlatformUtilsTest, WithNoPlatformSideTheGameGetsEnglishVersionOneNoNameAndANetwork) {
    EXPECT_EQ(PlatformUtils::getSystemLanguage(), 1);
    EXPECT_EQ(PlatformUtils::getAppVersionCode(), 1);
    EXPECT_EQ(PlatformUtils::getAppVersionName(), "");
    EXPECT_TRUE(PlatformUtils::isNetworkConnection());

    // A method of the right name but another signature is not there either.
    answer("getSystemLanguage", "()I", 0);
    answer("getAppVersionCode", "()Ljava/lang/String;", std::string("7"));
    answer("getNetworkConnection", "()Ljava/lang/String;", std::string("0"));
    // Each answer with the wrong signature differs from its fallback (0, "7" and "0" against 1, 1
    // and connected), so using one would change a result.
    EXPECT_EQ(PlatformUtils::getSystemLanguage(), 1);
    EXPECT_EQ(PlatformUtils::getAppVersionCode(), 1);
    EXPECT_TRUE(PlatformUtils::isNetworkConnection());
}

TEST_F(PlatformUtilsTest, OnlyTheLocaleViVNExactlyIsVietnamese) {
    // 0 stands for Vietnamese and 1 for English. A change of case, a suffix or a trailing space is
    // enough to get 1.
    const std::pair<const char*, int> cases[] = {{"vi_VN", 0}, {"vi_vn", 1},       {"VI_VN", 1},
                                                 {"vi", 1},    {"vi_VN.UTF-8", 1}, {"en_US", 1},
                                                 {"", 1},      {"vi_VN ", 1}};
    for (const auto& [locale, language] : cases) {
        answer("getSystemLanguage", "()Ljava/lang/String;", std::string(locale));
        EXPECT_EQ(PlatformUtils::getSystemLanguage(), language) << '"' << locale << '"';
    }
}

TEST_F(PlatformUtilsTest, TheVersionAndTheNetworkComeFromThePlatformSide) {
    answer("getAppVersionCode", "()I", 10203);
    answer("getAppVersionName", "()Ljava/lang/String;", std::string("1.2.3"));
    EXPECT_EQ(PlatformUtils::getAppVersionCode(), 10203);
    EXPECT_EQ(PlatformUtils::getAppVersionName(), "1.2.3");
    // Only 0 means no network; the other numbers, even a negative one, count as connected.
    const std::pair<int, bool> network[] = {{0, false}, {1, true}, {5, true}, {-1, true}};
    for (const auto& [answerValue, connected] : network) {
        answer("getNetworkConnection", "()I", answerValue);
        EXPECT_EQ(PlatformUtils::isNetworkConnection(), connected) << answerValue;
    }
}

TEST_F(PlatformUtilsTest, RatingOpensTheStoreAppAndTheWebPageOnlyWhenTheStoreLinkFails) {
    struct Case {
        bool storeOpens;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {true, {"market://details?id=com.brivex.cotuong"}},
        {false,
         {"market://details?id=com.brivex.cotuong",
          "https://play.google.com/store/apps/details?id=com.brivex.cotuong"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> opened;
        PlatformUtils::setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            // Searching from position 0 makes rfind a starts-with test. A false answer for the
            // market link is what sends rateApp on to the web page; other links succeed.
            return url.rfind("market:", 0) == 0 ? c.storeOpens : true;
        });
        PlatformUtils::rateApp("com.brivex.cotuong");
        EXPECT_EQ(opened, c.opened) << (c.storeOpens ? "with a store app" : "without a store app");
    }
}

TEST_F(PlatformUtilsTest, OnTheDesktopTheStoreLinkFailsAndTheWebPageGoesToTheBrowser) {
    testsupport::TempDir dir;
    const std::string record = dir.file("opened.txt");
    // The script appends each URL it is given, so a market link passed to it would show as an
    // extra line and break the exact comparison below.
    dir.write("opener", "#!/bin/sh\necho \"$1\" >> '" + record + "'\n");
    ASSERT_EQ(chmod(dir.file("opener").c_str(), 0755), 0);
    platform::Device::setUrlOpener(dir.file("opener"));
    PlatformUtils::rateApp("com.brivex.cotuong");
    // The record is read as soon as rateApp returns, so the opener script must have finished by
    // then.
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "https://play.google.com/store/apps/details?id=com.brivex.cotuong\n");
}

TEST_F(PlatformUtilsTest, ExitingTheGameEndsTheFrameLoop) {
    int frames = 0;
    platform::Scheduler::instance().schedule(this, "exit", [&](float) {
        // run() has to end with the very frame that asks for the exit; a fourth callback would
        // make the final count 4.
        if (++frames == 3) PlatformUtils::exitGame();
        if (frames == 100) director().end(); // a guard, so a failure cannot hang
    });
    director().run();
    // The callback refers to the local counter, so it is removed before the test returns.
    platform::Scheduler::instance().unscheduleAll(this);
    EXPECT_EQ(frames, 3);
}

} // namespace
