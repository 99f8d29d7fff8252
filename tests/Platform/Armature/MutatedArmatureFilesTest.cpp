// Damaged skeleton and atlas files must never crash the reader: every one of a few
// hundred mutations of the fixtures (bytes changed, cut short, repeated) gives either a
// consistent result or a refusal with a reason.
#include "Platform/Armature/ArmatureParser.h"

#include "tests/support/Fixtures.h"
#include "tests/support/Mutations.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::fixture;
using testsupport::mutations;

namespace {

TEST(MutatedArmatureFilesTest, DamagedSkeletonsAndAtlasesAreRefusedOrReadConsistently) {
    for (const std::string& text : mutations(fixture("armature/efxTest.json"), 11, 300)) {
        std::string error;
        auto skeleton = ArmatureParser::parseSkeleton(text, error);
        if (!skeleton) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // What was read is consistent: parents before children, key frames in range.
        for (const ArmatureData& a : skeleton->armatures) {
            for (size_t b = 0; b < a.bones.size(); ++b)
                EXPECT_LT(a.bones[b].parent, static_cast<int>(b));
            for (const AnimationData& anim : a.animations)
                for (const BoneTimeline& t : anim.timelines) {
                    EXPECT_LT(static_cast<size_t>(t.bone), a.bones.size());
                    for (const KeyFrame& k : t.frames)
                        EXPECT_LE(k.frame, anim.frameCount);
                }
        }
    }
    for (const std::string& text : mutations(fixture("armature/efxTest_tex.json"), 13, 200)) {
        std::string error;
        auto atlas = ArmatureParser::parseAtlas(text, "", error);
        if (!atlas) continue;
        for (const AtlasRegion& r : atlas->regions) {
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
        }
    }
}

} // namespace
