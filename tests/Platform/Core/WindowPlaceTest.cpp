// The window's remembered place: its five keys in the settings store beside the user
// record, what a bad or partial record gives, and where a place lands on the screens of
// the next run.
#include "Platform/Core/WindowPlace.h"

#include "Platform/Files/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::SettingsStore;
using platform::WindowPlace;

namespace {

// Follows a window place from save through a SettingsStore file to load, and then to fittedTo,
// which moves it onto the screens at hand or gives nothing. Each test that uses a store makes its
// own temporary folder, so no record leaks between tests. The inode number found here stands for
// the identity of the settings file: a changed number shows that a save put a new file in its
// place. It is 0 when the file cannot be read by stat.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(WindowPlace, ComesBackFromTheStoreBesideTheUserRecord) {
    testsupport::TempDir dir;
    const std::string file = dir.file("settings.json");
    // Negative positions must survive the trip, as a screen may lie left of or above the main one;
    // 1 by 1 is the smallest size tried.
    const WindowPlace places[] = {
        {300, 200, 600, 700, false}, {-1500, -20, 546, 972, true}, {0, 0, 1, 1, false}};
    for (const WindowPlace& p : places) {
        {
            // The inner block ends this store's life before a second one opens the same file, so
            // the place has to come back by way of the file.
            SettingsStore store(file);
            store.setString("quorlin", "{\"enableMusic\":0}");
            p.save(store);
        }
        SettingsStore again(file);
        EXPECT_EQ(WindowPlace::load(again), p) << p.x << "," << p.y;
        EXPECT_EQ(again.getString("quorlin", ""), "{\"enableMusic\":0}")
            << "the user record keeps its meaning";
    }
}

TEST(WindowPlace, ARecordOfAnEarlierBuildHasNoPlace) {
    testsupport::TempDir dir;
    SettingsStore store(dir.file("settings.json"));
    store.setString("quorlin", "{\"enableMusic\":1}");
    EXPECT_FALSE(WindowPlace::load(store));
}

TEST(WindowPlace, ABadOrPartialPlaceOpensAFreshWindow) {
    struct Case {
        const char* key;
        const char* value; // nullptr: the key is missing
    };
    // Each case spoils one key of a good record, and the whole place is then refused. Numbers must
    // be whole: trailing letters and a leading space both fail.
    const Case cases[] = {
        {"windowX", "abc"},        {"windowY", ""},          {"windowWidth", "12x"},
        {"windowWidth", "0"},      {"windowHeight", "-5"},   {"windowX", "99999999"},
        {"windowFullScreen", "2"}, {"windowHeight", " 700"}, {"windowFullScreen", nullptr},
        {"windowY", nullptr},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        SettingsStore store(dir.file("settings.json"));
        WindowPlace{10, 20, 600, 700, false}.save(store);
        // Proves the record loads before it is spoiled, so the failure below comes from that one
        // key.
        ASSERT_TRUE(WindowPlace::load(store));
        LogCapture log;
        if (c.value)
            store.setString(c.key, c.value);
        else
            store.remove(c.key);
        EXPECT_FALSE(WindowPlace::load(store)) << c.key << "=" << (c.value ? c.value : "(none)");
        if (c.value) {
            EXPECT_TRUE(log.contains(c.key)) << "the log names the bad key " << c.key;
        }
    }
}

TEST(WindowPlace, AnUnchangedPlaceIsNotWrittenAgain) {
    testsupport::TempDir dir;
    const std::string file = dir.file("settings.json");
    SettingsStore store(file);
    const WindowPlace p{300, 200, 600, 700, false};
    p.save(store);
    const ino_t written = inodeOf(file);
    p.save(store);
    EXPECT_EQ(inodeOf(file), written) << "saving the same place rewrote the record";
    // Changing only the full-screen flag must give a new inode, which also shows that the equality
    // check above can notice a write.
    WindowPlace{300, 200, 600, 700, true}.save(store);
    EXPECT_NE(inodeOf(file), written);
}

TEST(WindowPlace, LandsOnTheScreensOfTheNextRun) {
    using Area = WindowPlace::Area;
    const std::vector<Area> one{{0, 0, 1920, 1080}};
    const std::vector<Area> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlace place;
        std::vector<Area> screens;
        std::optional<WindowPlace> expected;
    };
    // Worked through: at x 1600 a 600-wide window ends at 2200, past 1920, so x becomes 1920 - 600
    // = 1320. At x 1800 it has 120 on the first screen and 480 on the second, so it moves to 1920.
    // At x 1900 only 20 would show on the single screen, and no place is given.
    const Case cases[] = {
        {"on the screen: kept", {300, 200, 600, 700, true}, one, WindowPlace{300, 200, 600, 700, true}},
        {"half off the right edge: moved in",
         {1600, 100, 600, 700, false},
         one,
         WindowPlace{1320, 100, 600, 700, false}},
        {"above the top: moved down",
         {300, -300, 600, 700, false},
         one,
         WindowPlace{300, 0, 600, 700, false}},
        {"taller than the screen: shrunk",
         {100, 50, 600, 2000, false},
         one,
         WindowPlace{100, 0, 600, 1080, false}},
        {"on the second screen", {2000, 100, 600, 700, false}, two, WindowPlace{2000, 100, 600, 700, false}},
        {"mostly on the second: goes there",
         {1800, 100, 600, 700, false},
         two,
         WindowPlace{1920, 100, 600, 700, false}},
        {"the second screen is gone", {2000, 100, 600, 700, false}, one, std::nullopt},
        {"only a sliver shows", {1900, 100, 600, 700, false}, one, std::nullopt},
        {"no screens", {0, 0, 600, 700, false}, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.place.fittedTo(c.screens), c.expected) << c.name;
}

} // namespace
