// The native-call bridge's look-up and conversions, and the desktop's answers.
#include "Platform/Bridge/NativeBridge.h"
#include "Platform/Bridge/DesktopPlatformUtils.h"
#include "Platform/Core/LogOutput.h"
#include "tests/support/EnvVar.h"

#include <gtest/gtest.h>

#include <net/if.h>

#include <cstdio>
#include <string>
#include <vector>

using platform::DesktopPlatformUtils;
using platform::NativeBridge;

namespace {

constexpr const char* kClass = "com/platforms/PlatformUtils";

// Each test gets a bridge of its own, so registrations do not carry over. Muting the log is a
// process-wide setting, which is why the destructor has to turn it back on.
class NativeBridgeTest : public ::testing::Test {
protected:
    NativeBridgeTest() { platform::LogOutput::setMuted(true); }
    ~NativeBridgeTest() override { platform::LogOutput::setMuted(false); }
    NativeBridge bridge;
};

TEST_F(NativeBridgeTest, AMethodIsFoundOnlyByItsClassNameAndExactSignature) {
    ASSERT_TRUE(bridge.registerStaticMethod(kClass, "getAppVersionCode", "()I",
                                            [] { return NativeBridge::Value(42); }));
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        bool found;
    };
    // The second case has the right name with another return type, the third differs in letter
    // case alone and the fourth in the class alone. The last names a method that was not
    // registered.
    const Case cases[] = {
        {kClass, "getAppVersionCode", "()I", true},
        {kClass, "getAppVersionCode", "()Ljava/lang/String;", false},
        {kClass, "getappversioncode", "()I", false},
        {"com/platforms/Other", "getAppVersionCode", "()I", false},
        {kClass, "getAppVersionName", "()Ljava/lang/String;", false},
    };
    for (const Case& c : cases) {
        // A new info for each case keeps a failed look-up from being hidden by the result of an
        // earlier one.
        NativeBridge::MethodInfo info;
        EXPECT_EQ(bridge.getStaticMethodInfo(info, c.cls, c.method, c.signature), c.found)
            << c.cls << "." << c.method << " " << c.signature;
        if (c.found) {
            EXPECT_EQ(NativeBridge::callStaticIntMethod(info), 42);
        }
    }
}

TEST_F(NativeBridgeTest, OnlyTheSignaturesTheGameUsesCanBeRegistered) {
    // The function is a valid one, so the first five refusals come from the signature or an empty
    // name. The sixth has good names and a null function.
    const auto any = [] { return NativeBridge::Value(1); };
    // Arguments, a missing return type and an object type other than String are each refused; the
    // accepted forms in these tests take no arguments and return an int or a String.
    EXPECT_FALSE(bridge.registerStaticMethod(kClass, "m", "(I)I", any));
    EXPECT_FALSE(bridge.registerStaticMethod(kClass, "m", "()", any));
    EXPECT_FALSE(bridge.registerStaticMethod(kClass, "m", "()Ljava/lang/Object;", any));
    EXPECT_FALSE(bridge.registerStaticMethod(kClass, "", "()I", any));
    EXPECT_FALSE(bridge.registerStaticMethod("", "m", "()I", any));
    EXPECT_FALSE(bridge.registerStaticMethod(kClass, "m", "()I", nullptr));
    NativeBridge::MethodInfo info;
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, kClass, "m", "()I")) << "nothing of the refused was kept";
}

TEST_F(NativeBridgeTest, ResultsOfTheWrongTypeConvertToTheNeutralValue) {
    // The registration succeeds because the signature is not compared with what the function
    // returns; the mismatch shows up at the call. The string "7" is not parsed, so the int call
    // gives 0, and the int 7 is not printed, so the string call gives an empty string.
    bridge.registerStaticMethod(kClass, "badInt", "()I",
                                [] { return NativeBridge::Value(std::string("7")); });
    bridge.registerStaticMethod(kClass, "badString", "()Ljava/lang/String;",
                                [] { return NativeBridge::Value(7); });
    bridge.registerStaticMethod(kClass, "name", "()Ljava/lang/String;",
                                [] { return NativeBridge::Value(std::string("vi_VN")); });
    NativeBridge::MethodInfo info;
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "badInt", "()I"));
    EXPECT_EQ(NativeBridge::callStaticIntMethod(info), 0);
    EXPECT_EQ(NativeBridge::callStaticStringMethod(info), "")
        << "an int method is not called as a string one";
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "badString", "()Ljava/lang/String;"));
    EXPECT_EQ(NativeBridge::callStaticStringMethod(info), "");
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "name", "()Ljava/lang/String;"));
    EXPECT_EQ(NativeBridge::callStaticStringMethod(info), "vi_VN");
    // The same info gave "vi_VN" just before, so the empty result comes from the release alone.
    info.release();
    EXPECT_EQ(NativeBridge::callStaticStringMethod(info), "") << "a released method is not called";
}

TEST_F(NativeBridgeTest, ARegistrationReplacesTheOldOneAndAClassCanBeRemoved) {
    // Class, name and signature together form the key. The second call repeats all three and wins,
    // while the third differs in its class and so lives beside it.
    bridge.registerStaticMethod(kClass, "n", "()I", [] { return NativeBridge::Value(1); });
    bridge.registerStaticMethod(kClass, "n", "()I", [] { return NativeBridge::Value(2); });
    bridge.registerStaticMethod("other/Class", "n", "()I", [] { return NativeBridge::Value(3); });
    NativeBridge::MethodInfo info;
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "n", "()I"));
    EXPECT_EQ(NativeBridge::callStaticIntMethod(info), 2);
    // Removing one class must leave a method of the same name and signature in another class
    // alone.
    bridge.unregisterClass(kClass);
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, kClass, "n", "()I"));
    EXPECT_TRUE(bridge.getStaticMethodInfo(info, "other/Class", "n", "()I"));
}

TEST_F(NativeBridgeTest, TheLocaleIsTheFirstOfLcAllLcMessagesAndLangReducedToLanguageAndRegion) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* locale;
    };
    // The first variable that is neither unset nor empty wins, and the text from a dot or an @ on
    // is cut off. In the third row LC_MESSAGES beats LANG and "vi_VN@latin" becomes "vi_VN".
    // Letter case is kept, as in "vi_vn", and with nothing set the locale is empty.
    const Case cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", "vi_VN"},
        {nullptr, nullptr, "vi_VN", "vi_VN"},
        {nullptr, "vi_VN@latin", "en_GB.UTF-8", "vi_VN"},
        {"en_US.UTF-8", "vi_VN.UTF-8", "vi_VN.UTF-8", "en_US"},
        {"", "", "vi_VN.ISO-8859-1", "vi_VN"},
        {"vi_vn.utf8", nullptr, nullptr, "vi_vn"},
        {nullptr, nullptr, "vi", "vi"},
        {nullptr, nullptr, "C", "C"},
        {nullptr, nullptr, "C.UTF-8", "C"},
        {nullptr, nullptr, nullptr, ""},
    };
    // Registered once, ahead of the loop: the method must read the environment at each call, or it
    // would go on giving the answer of an earlier case.
    DesktopPlatformUtils::registerMethods(bridge);
    for (const Case& c : cases) {
        // All three variables are set for every case, so that the machine's own locale cannot leak
        // in. The objects live until the end of the pass, which covers both the direct call and
        // the one through the bridge.
        testsupport::EnvVar lcAll("LC_ALL", c.lcAll);
        testsupport::EnvVar lcMessages("LC_MESSAGES", c.lcMessages);
        testsupport::EnvVar lang("LANG", c.lang);
        // A std::string cannot be built from a null pointer, so an unset variable is shown as a
        // dash.
        const std::string what = std::string(c.lcAll ? c.lcAll : "-") + " " +
                                 (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-");
        EXPECT_EQ(DesktopPlatformUtils::localeFromEnvironment(), c.locale) << what;
        NativeBridge::MethodInfo info;
        ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "getSystemLanguage", "()Ljava/lang/String;"));
        EXPECT_EQ(NativeBridge::callStaticStringMethod(info), c.locale) << what;
    }
}

TEST_F(NativeBridgeTest, TheNetworkIsUpWhenAnInterfaceOtherThanLoopbackIs) {
    using I = DesktopPlatformUtils::Interface;
    struct Case {
        std::vector<I> interfaces;
        bool up;
    };
    // An interface counts when IFF_UP is set and IFF_LOOPBACK is not. IFF_RUNNING is not needed,
    // as wlan0 shows, and eth0 with no flags counts as down.
    const Case cases[] = {
        {{}, false},
        {{{"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING}}, false},
        {{{"lo", IFF_UP | IFF_LOOPBACK}, {"eth0", 0}}, false},
        {{{"lo", IFF_UP | IFF_LOOPBACK}, {"eth0", IFF_UP | IFF_RUNNING}}, true},
        {{{"wlan0", IFF_UP}}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DesktopPlatformUtils::anyInterfaceUp(cases[i].interfaces), cases[i].up) << "case " << i;
}

TEST_F(NativeBridgeTest, TheDesktopAnswersTheVersionOfTheProjectAndTheMachinesNetwork) {
    DesktopPlatformUtils::registerMethods(bridge);
    NativeBridge::MethodInfo info;
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "getAppVersionName", "()Ljava/lang/String;"));
    const std::string name = NativeBridge::callStaticStringMethod(info);
    // Compared with versionName() and not with a fixed text, so a new version number does not
    // break the test.
    EXPECT_EQ(name, DesktopPlatformUtils::versionName());
    // "major.minor.patch" and the code made of the same three numbers.
    int major = -1, minor = -1, patch = -1;
    ASSERT_EQ(std::sscanf(name.c_str(), "%d.%d.%d", &major, &minor, &patch), 3) << name;
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "getAppVersionCode", "()I"));
    // Version 1.2.3, for example, gives 10000 + 200 + 3 = 10203. The codes sort like the versions
    // as long as minor and patch stay below 100.
    EXPECT_EQ(NativeBridge::callStaticIntMethod(info), major * 10000 + minor * 100 + patch);
    ASSERT_TRUE(bridge.getStaticMethodInfo(info, kClass, "getNetworkConnection", "()I"));
    // The expected answer is worked out from this machine's own interfaces, so the test holds both
    // online and offline.
    const auto interfaces = DesktopPlatformUtils::machineInterfaces();
    EXPECT_EQ(NativeBridge::callStaticIntMethod(info),
              DesktopPlatformUtils::anyInterfaceUp(interfaces) ? 1 : 0);
    // Every Linux machine has its loopback interface, and it is seen as such.
    bool loopback = false;
    // The name and the flag must belong to the same interface; two separate matches would not do.
    for (const auto& i : interfaces)
        loopback = loopback || (i.name == "lo" && (i.flags & IFF_LOOPBACK));
    EXPECT_TRUE(loopback);
}

} // namespace
