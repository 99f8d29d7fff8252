/*
 * Feeds JSON text straight to the two parsers and checks what they accept, which defaults they
 * fill in and what they refuse. Skeleton failures must also name their reason in the error string
 * passed in, while broken atlases only have to be refused. No files are read, since the texts
 * stand in the tests themselves.
 */
#include "Platform/Armature/ArmatureParser.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ArmatureParserTest, ReadsArmaturesInFileOrderWithDefaults) {
    // The names are out of alphabetical order on purpose of the check: "b" before "a" would come
    // out swapped if the armatures were sorted. Most fields are left out so that the defaults
    // show.
    const char* json = R"({"armatures": [
        {"name": "b", "bones": [{"name": "r"}], "animations": [{"name": "x", "frameCount": 5}]},
        {"name": "a"}]})";
    std::string error;
    auto s = ArmatureParser::parseSkeleton(json, error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->armatures.size(), 2u);
    EXPECT_EQ(s->armatures[0].name, "b");
    EXPECT_EQ(s->armatures[1].name, "a");
    const AnimationData* x = s->armatures[0].findAnimation("x");
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->frameRate, 24.0f);
    EXPECT_EQ(x->playTimes, 1);
    // Five frames at the default rate of 24 a second, so the duration follows from the frame count
    // and is not stored in the text.
    EXPECT_FLOAT_EQ(x->duration(), 5.0f / 24.0f);
    // A parent is held as an index into the bones, and -1 marks a bone without one.
    EXPECT_EQ(s->armatures[0].bones[0].parent, -1);
    EXPECT_FLOAT_EQ(s->armatures[0].bones[0].rest.opacity, 255.0f);
}

TEST(ArmatureParserTest, BrokenSkeletonsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        const char* json;
        // Only a part is compared, so the rest of a message may change freely.
        const char* reason; // a part of the message
    };
    // Some limits are easy to misread. A parent must be listed before its child, so "c" is refused
    // although "p" follows it. The last frame counts as inside: with a frameCount of 4 a key may
    // stand at 4 but not at 5. A stored playTimes of -1 is refused even though play accepts it,
    // because there it means the stored count itself.
    const Case cases[] = {
        {"not json", "{", "not JSON"},
        {"not an object", "[]", "one object"},
        {"no armatures", "{}", "\"armatures\" is missing"},
        {"empty armatures", R"({"armatures": []})", "no armature"},
        {"armature without name", R"({"armatures": [{}]})", "\"name\" is missing"},
        {"twice the same armature", R"({"armatures": [{"name": "a"}, {"name": "a"}]})", "two armatures"},
        {"bone parent after it",
         R"({"armatures": [{"name": "a", "bones": [{"name": "c", "parent": "p"}, {"name": "p"}]}]})",
         "parent"},
        {"duplicate bone", R"({"armatures": [{"name": "a", "bones": [{"name": "p"}, {"name": "p"}]}]})",
         "name of its own"},
        {"opacity too high", R"({"armatures": [{"name": "a", "bones": [{"name": "p", "opacity": 300}]}]})",
         "opacity"},
        {"string number", R"({"armatures": [{"name": "a", "bones": [{"name": "p", "x": "1"}]}]})",
         "finite number"},
        {"zero frame rate",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "frameRate": 0}]}]})", "frameRate"},
        {"negative frame count",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "frameCount": -1}]}]})",
         "\"frameCount\""},
        {"negative stored count",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "playTimes": -1}]}]})", "playTimes"},
        {"fractional count",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "frameCount": 2.5}]}]})", "integer"},
        {"timeline of no bone",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "timelines": [{"bone": "q", "frames": [{}]}]}]}]})",
         "no bone"},
        {"timeline without keys",
         R"({"armatures": [{"name": "a", "bones": [{"name": "q"}], "animations": [{"name": "x", "timelines": [{"bone": "q", "frames": []}]}]}]})",
         "no key frames"},
        {"key past the end",
         R"({"armatures": [{"name": "a", "bones": [{"name": "q"}], "animations": [{"name": "x", "frameCount": 4, "timelines": [{"bone": "q", "frames": [{"frame": 5}]}]}]}]})",
         "\"frame\" must be an integer from 0 to 4"},
        {"unknown tween",
         R"({"armatures": [{"name": "a", "bones": [{"name": "q"}], "animations": [{"name": "x", "timelines": [{"bone": "q", "frames": [{"tween": "bounce"}]}]}]}]})",
         "bounce"},
        {"event past the end",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x", "frameCount": 2, "events": [{"frame": 3, "name": "e"}]}]}]})",
         "event 0: \"frame\""},
        {"two animations one name",
         R"({"armatures": [{"name": "a", "animations": [{"name": "x"}, {"name": "x"}]}]})", "two animations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case keeps the message of an earlier one from satisfying the
        // search.
        std::string error;
        EXPECT_FALSE(ArmatureParser::parseSkeleton(c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ArmatureParserTest, AtlasRegionsAreCheckedAgainstThePicture) {
    std::string error;
    // The second argument is put in front of the image name. The region reaches from 4 to 8 in a
    // picture 8 wide and high, so touching the edge is allowed.
    auto atlas = ArmatureParser::parseAtlas(
        R"({"image": "fx.png", "width": 8, "height": 8, "regions": [{"name": "a", "x": 4, "y": 4, "width": 4, "height": 4}]})",
        "armature/", error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->imagePath, "armature/fx.png");
    ASSERT_NE(atlas->findRegion("a"), nullptr);
    // The text gives no pivot, so this is the default, the middle of the region.
    EXPECT_FLOAT_EQ(atlas->findRegion("a")->pivotX, 0.5f);

    // Each text has a fault of its own: no image, an empty image name, no regions, a region from 5
    // to 9 in a picture 8 wide, zero width, a negative x, and a name used twice.
    const char* broken[] = {
        R"({"regions": []})",
        R"({"image": "", "regions": []})",
        R"({"image": "a.png"})",
        R"({"image": "a.png", "width": 8, "height": 8, "regions": [{"name": "a", "x": 5, "width": 4, "height": 4}]})",
        R"({"image": "a.png", "regions": [{"name": "a", "width": 0, "height": 4}]})",
        R"({"image": "a.png", "regions": [{"name": "a", "x": -1, "width": 2, "height": 4}]})",
        R"({"image": "a.png", "regions": [{"name": "a", "width": 2, "height": 2}, {"name": "a", "width": 2, "height": 2}]})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        // Only the refusal is checked here; the error string is shared by all the cases and is not
        // read.
        EXPECT_FALSE(ArmatureParser::parseAtlas(json, "", error));
    }
}

} // namespace
