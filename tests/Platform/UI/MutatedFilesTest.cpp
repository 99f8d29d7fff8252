// Damaged layout and particle files must never crash their readers: every one of a few
// hundred mutations of the fixtures (bytes changed, cut short, repeated) gives either a
// checked result or a refusal with a reason.
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/ParticleSystem.h"
#include "tests/Platform/UI/UITestScene.h"

#include "tests/support/Fixtures.h"
#include "tests/support/Mutations.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::fixture;
using testsupport::mutations;

namespace {

class MutatedFilesTest : public uitest::UITestScene {};

TEST_F(MutatedFilesTest, DamagedLayoutsAreRefusedOrBuilt) {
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

TEST_F(MutatedFilesTest, DamagedParticleFilesAreRefusedOrRead) {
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
