/*
 * Checks a store of text options, in which a key that was never set reads as an empty string.
 * Setting a value notifies the observers in the order they were added. Command-line arguments and
 * console commands both end up as values under the same keys, and the tables below give a key and
 * its expected value for each input.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tern;

namespace {

// Several recorders append to one log held by reference, so the log shows the order between
// observers as well as the keys. The tag tells who wrote an entry.
class Recorder : public OptionsObserver {
public:
    Recorder(std::vector<std::string>& log, const char* tag) : log(log), tag(tag) {}
    void optionChanged(const std::string& key) override { log.push_back(tag + key); }
    std::vector<std::string>& log;
    std::string tag;
};

TEST(TernOptions, StoresValuesAndNotifiesObserversInOrder) {
    Options options;
    EXPECT_EQ(options.getValue("searchPly"), "");
    std::vector<std::string> log;
    Recorder first(log, "1:"), second(log, "2:");
    // The return value is the number of observers now registered; removeObserver below returns the
    // number left.
    EXPECT_EQ(options.addObserver(&first), 1);
    EXPECT_EQ(options.addObserver(&second), 2);
    options.setValue("post", "on");
    options.setValue("post", "off");
    EXPECT_EQ(options.getValue("post"), "off");
    EXPECT_EQ(log, (std::vector<std::string>{"1:post", "2:post", "1:post", "2:post"}));
    EXPECT_EQ(options.removeObserver(&first), 1);
    options.setValue("hash", "on");
    EXPECT_EQ(log.back(), "2:hash");
    // Two changes heard by two observers make 4 entries, and the third change, heard by one, makes
    // 5.
    EXPECT_EQ(log.size(), 5u);
}

TEST(TernOptions, DefaultsOnlyFillGaps) {
    Options options;
    options.setValue("searchPly", "6");
    options.loadDefaults();
    EXPECT_EQ(options.getValue("searchPly"), "6");
    EXPECT_EQ(options.getValue("interface"), "user");
    EXPECT_EQ(options.getValue("computerColor"), "b");
    // A new Options holds no defaults until loadDefaults is called.
    EXPECT_EQ(Options().getValue("interface"), "");
}

TEST(TernOptions, CommandArguments) {
    const struct {
        std::vector<const char*> argv;
        const char* key;
        const char* value;
    } cases[] = {
        {{"tern", "-cxboard"}, "interface", "cxboard"},
        {{"tern", "-red"}, "computerColor", "r"},
        {{"tern", "-black"}, "computerColor", "b"},
        {{"tern", "-blue"}, "computerColor", "b"},
        {{"tern", "-nobook"}, "useOpeningBook", "n"},
        {{"tern", "-depth", "7"}, "searchPly", "7"},
        {{"tern", "-depth", ""}, "searchPly", ""},
        {{"tern", "-depth", "x1"}, "searchPly", "5"}, // refused: unchanged
        {{"tern", "-depth"}, "searchPly", "5"},       // nothing to consume
        {{"tern", "-ts", "20"}, "tableSize", "20"},
        {{"tern", "-ts", "2k"}, "tableSize", "16"},
        {{"-depth", "-red"}, "computerColor", "r"}, // argv[0] is never read
        {{"tern", "-unknown", "-red"}, "computerColor", "r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        Options options;
        // Preset so that a refused argument can be told from an accepted one: "x1" leaves 5 in
        // place and "2k" leaves 16, while an empty depth is accepted and replaces the 5.
        options.setValue("searchPly", "5");
        options.setValue("tableSize", "16");
        options.decipherCommandArgs(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(options.getValue(c.key), c.value);
    }
    // "-depth x1" consumes the "x1": the argument after it is read as a new one.
    Options options;
    const char* argv[] = {"tern", "-depth", "x1", "-red"};
    options.decipherCommandArgs(4, argv);
    // Nothing was preset here, so the refused depth leaves the key unset.
    EXPECT_EQ(options.getValue("searchPly"), "");
    EXPECT_EQ(options.getValue("computerColor"), "r");
}

TEST(TernOptions, ConsoleCommands) {
    // Colours work the opposite way to the command line: the console command "red" gives the
    // computer b, while the argument "-red" gives it r.
    const struct {
        const char* line;
        bool recognised;
        const char* key;
        const char* value;
    } cases[] = {
        {"cxboard", true, "interface", "cxboard"},
        {"console", true, "interface", "user"},
        {"red", true, "computerColor", "b"},
        {"black", true, "computerColor", "r"},
        {"blue", true, "computerColor", "r"},
        {"force", true, "computerColor", "n"},
        {"sd 9", true, "searchPly", "9"},
        {"post", true, "post", "on"},
        {"nopost", true, "post", "off"},
        {"st 30", true, "st", "30"},
        {"st", true, "st", "old"}, // no value to read: unchanged
        {"level 40 5 0", true, "st", "old"},
        {"set hash off", true, "hash", "off"},
        {"  set  search negascout", true, "search", "negascout"},
        {"setx hash off", false, "hash", "old"},
        {"go", false, "st", "old"},
        {"", false, "st", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Options options;
        // Each key starts as "old", which makes an untouched value visible.
        for (const char* key : {"interface", "computerColor", "searchPly", "post", "st", "hash", "search"})
            options.setValue(key, "old");
        // Being recognised does not imply a change: "st" without a number and "level 40 5 0"
        // return true and leave st alone. "setx" is refused because the command word has to match
        // as a whole.
        EXPECT_EQ(options.isOption(c.line), c.recognised);
        EXPECT_EQ(options.getValue(c.key), c.value);
    }
}

} // namespace
