// Where the game program finds its resources: beside it in the build folder, or where the
// install put them (<prefix>/bin/quorlin reads <prefix>/share/quorlin).
#include "Classes/ResourceRoot.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceRoot, FoundFromTheProgramsOwnPlace) {
    struct Case {
        const char* name;
        std::vector<std::string> present; // product folders that exist
        std::string program;
        std::string expected; // "" = none
    };
    const Case cases[] = {
        {"build folder", {"build/Resources/Quorlin"}, "build/quorlin", "build/Resources"},
        {"installed", {"usr/share/quorlin/Quorlin"}, "usr/bin/quorlin", "usr/share/quorlin"},
        {"the build's own wins",
         {"x/Resources/Quorlin", "share/quorlin/Quorlin"},
         "x/quorlin",
         "x/Resources"},
        {"a folder without the product folder is passed over",
         {"usr/bin/Resources/other", "usr/share/quorlin/Quorlin"},
         "usr/bin/quorlin",
         "usr/share/quorlin"},
        {"nothing", {"elsewhere/Resources/Quorlin"}, "bin/quorlin", ""},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        for (const auto& p : c.present)
            dir.write(p + "/GUILobby.csb", "x");
        const std::string found = resourceroot::find(dir.file(c.program));
        EXPECT_EQ(found, c.expected.empty() ? "" : dir.file(c.expected)) << c.name;
    }
    EXPECT_EQ(resourceroot::find(""), "");
}

} // namespace
