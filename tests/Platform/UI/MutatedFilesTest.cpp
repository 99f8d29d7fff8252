// Damaged files must never crash the readers: every one of a few hundred mutations of the
// fixture files (bytes changed, cut short, repeated) gives either a checked result or a
// refusal with a reason.
#include "Platform/Armature/ArmatureParser.h"
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/ParticleSystem.h"
#include "UITestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace platform;

namespace {

std::string fixture(const char* name)
{
    std::ifstream in(std::string(QUORLIN_SOURCE_DIR "/tests/fixtures/") + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> mutations(const std::string& original, unsigned seed, int count)
{
    std::mt19937 random(seed);
    const std::string alphabet = "{}[]\",:-0123456789.e truefalsnul\\\x80\xff";
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string m = original;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !m.empty(); ++e) {
            const size_t at = random() % m.size();
            switch (random() % 4) {
            case 0: m[at] = alphabet[random() % alphabet.size()]; break;
            case 1: m.erase(at, 1 + random() % 8); break;
            case 2: m.insert(at, m.substr(at, 1 + random() % 16)); break;
            default: m.resize(at); break;
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

class MutatedFilesTest : public uitest::UITestScene {};

TEST_F(MutatedFilesTest, DamagedLayoutsAreRefusedOrBuilt)
{
    int refused = 0;
    for (const std::string& text : mutations(fixture("layout/GUITest.csb"), 7, 300)) {
        std::string error;
        auto root = LayoutLoader::loadFromString(text, error);
        if (!root) {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(MutatedFilesTest, DamagedArmatureAndParticleFilesAreRefusedOrRead)
{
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
        if (!atlas)
            continue;
        for (const AtlasRegion& r : atlas->regions) {
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
        }
    }
    for (const std::string& text : mutations(fixture("layout/spark.json"), 17, 200)) {
        ParticleConfig config;
        std::string error;
        if (ParticleSystem::parse(text, config, error)) {
            EXPECT_GE(config.maxParticles, 1);
            EXPECT_LE(config.maxParticles, 10000);
            EXPECT_GT(config.life, 0.0f);
        }
    }
}

} // namespace
