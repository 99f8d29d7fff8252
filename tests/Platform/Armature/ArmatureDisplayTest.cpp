/*
 * Checks how skeleton and atlas files become a tree of nodes, and how the animation then moves
 * that tree inside a running scene. The factory loads both files first and afterwards builds
 * displays by armature name, with a node for each bone and a sprite under those that have a
 * picture. Poses reach the nodes when the display advances, which the director does with its
 * frames while the display is in the scene. The tests share the director and the file search paths
 * with the rest of the process.
 */
#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Sprite.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ArmatureDisplayTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The macro has to expand to a string literal, because it is joined to the path by placing
        // the two side by side. The relative "armature/" paths below are found through this entry.
        FileUtils::instance().addSearchPath(QUORLIN_SOURCE_DIR "/tests/fixtures");
        skeleton = factory.loadSkeletonData("armature/efxTest.json");
        ASSERT_TRUE(skeleton);
        ASSERT_TRUE(factory.loadTextureAtlas("armature/efxTest_tex.json"));
        scene = scene_;
    }
    void TearDown() override {
        // The fixture gives up its own reference before the base class tears down, so it does not
        // keep the scene alive past that point.
        scene.reset();
        DirectorFixture::TearDown();
        platform::LogOutput::setMuted(false);
    }

    ArmatureFactory factory;
    std::shared_ptr<const SkeletonData> skeleton;
    std::shared_ptr<Scene> scene;
};

TEST_F(ArmatureDisplayTest, SkeletonDataListsItsArmaturesInFileOrderAndIsReadOnce) {
    ASSERT_EQ(skeleton->armatures.size(), 2u);
    EXPECT_EQ(skeleton->armatures[0].name, "efxTest");
    EXPECT_EQ(skeleton->armatures[1].name, "efxOther");
    // Comparing shared pointers compares addresses, so this proves that the second load returns
    // the same object and not an equal copy.
    EXPECT_EQ(factory.loadSkeletonData("armature/efxTest.json"), skeleton);
    EXPECT_EQ(factory.loadSkeletonData("armature/none.json"), nullptr);
    EXPECT_EQ(factory.loadSkeletonData("armature/efxTest_tex.json"), nullptr) << "an atlas is no skeleton";
    // The search goes by armature name, not by file: the second armature leads to the same
    // skeleton as the first.
    EXPECT_EQ(factory.findSkeleton("efxOther"), skeleton);
    EXPECT_EQ(factory.findSkeleton("nope"), nullptr);
}

TEST_F(ArmatureDisplayTest, BonesShowTheirAtlasRegions) {
    auto display = factory.buildArmatureDisplay("efxTest");
    ASSERT_TRUE(display);
    EXPECT_EQ(factory.buildArmatureDisplay("nope"), nullptr);
    struct Case {
        const char* bone;
        Rect frame;
        Vec2 anchor;
    };
    const Case cases[] = {
        {"glow", Rect(0, 0, 32, 32), {0.5f, 0.5f}},
        {"star", Rect(32, 0, 16, 16), {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        Node* bone = display->getBone(c.bone);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->getParent(), display->getBone("root")) << "bones follow their parent";
        // Each of these bones has exactly one child, its sprite. The root has only the two bones
        // below it and no sprite of its own.
        ASSERT_EQ(bone->getChildrenCount(), 1u);
        auto* sprite = dynamic_cast<Sprite*>(bone->getChildren()[0].get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTextureRect(), c.frame);
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
    }
    EXPECT_EQ(display->getBone("root")->getChildrenCount(), 2u);
}

TEST_F(ArmatureDisplayTest, PosesMoveTheBoneNodes) {
    auto display = factory.buildArmatureDisplay("efxTest");
    ASSERT_TRUE(display);
    // Rest pose: star at x 10 with opacity 128.
    EXPECT_FLOAT_EQ(display->getBone("star")->getPositionX(), 10.0f);
    EXPECT_EQ(display->getBone("star")->getOpacity(), 128);
    ASSERT_TRUE(display->getAnimation().gotoAndStopByFrame("pulse", 3));
    // The jump changes only the poses held by the animation. A step of zero length hands them to
    // the bone nodes without moving the time.
    display->advanceTime(0.0f);
    Node* glow = display->getBone("glow");
    EXPECT_FLOAT_EQ(glow->getScaleX(), 0.5f);
    EXPECT_EQ(glow->getOpacity(), 128); // 127.5 rounded
    EXPECT_FLOAT_EQ(glow->getPositionY(), 20.0f);
}

TEST_F(ArmatureDisplayTest, AShownDisplayPlaysWithTheFramesAndStopsWhenRemoved) {
    auto display = factory.buildArmatureDisplay("efxTest");
    ASSERT_TRUE(display);
    int completes = 0, starts = 0;
    display->addEventListener(ArmatureEventType::Complete, [&](const ArmatureEvent&) { ++completes; });
    display->addEventListener(ArmatureEventType::Start, [&](const ArmatureEvent&) { ++starts; });
    scene->addChild(display);
    ASSERT_TRUE(display->getAnimation().play("pulse", 1)); // 12 frames at 8 a second: 1.5 s
    Director::instance().runFrames(80);                    // 80 frames of 1/60 s
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 0);
    // The first 80 frames are about 1.33 s, short of the 1.5 s the play lasts; 100 frames are
    // about 1.67 s and pass it.
    Director::instance().runFrames(20);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(display->getAnimation().isComplete());

    // An endless animation cannot finish by itself, so a position that stands still after the
    // removal can only come from the removal.
    ASSERT_TRUE(display->getAnimation().play("spin", 0));
    Director::instance().runFrames(2);
    const double at = display->getAnimation().currentFrame();
    display->removeFromParent();
    Director::instance().runFrames(30);
    EXPECT_EQ(display->getAnimation().currentFrame(), at);
}

TEST_F(ArmatureDisplayTest, ACompleteListenerMayRemoveTheDisplay) {
    std::weak_ptr<Node> watch;
    {
        auto display = factory.buildArmatureDisplay("efxOther");
        ASSERT_TRUE(display);
        watch = display;
        // A shared_ptr in a listener that the display itself holds would form a cycle, and the
        // display would never be destroyed.
        ArmatureDisplay* raw = display.get();
        display->addEventListener(ArmatureEventType::Complete,
                                  [raw](const ArmatureEvent&) { raw->removeFromParent(); });
        scene->addChild(display);
        ASSERT_TRUE(display->getAnimation().play("idle", 1));
    }
    // The play lasts 4/24 s, about 10 frames, so 60 leave ample room.
    Director::instance().runFrames(60); // 4 frames at 24 a second
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureDisplayTest, AMissingRegionLeavesTheBoneWithoutAPicture) {
    testsupport::TempDir dir;
    dir.write("fx/lone.json", R"({"name": "lone", "armatures": [{"name": "lone",
        "bones": [{"name": "b", "image": "absent"}, {"name": "c", "parent": "b"}]}]})");
    // A new factory is used because the fixture's one already has an atlas. This one has none, so
    // the region "absent" cannot be found, yet the display is still built with its bones in place.
    ArmatureFactory own;
    ASSERT_TRUE(own.loadSkeletonData(dir.file("fx/lone.json")));
    auto display = own.buildArmatureDisplay("lone");
    ASSERT_TRUE(display);
    ASSERT_NE(display->getBone("b"), nullptr);
    EXPECT_EQ(display->getBone("b")->getChildrenCount(), 1u) << "only the child bone";
    EXPECT_EQ(display->getBone("c")->getParent(), display->getBone("b"));
}

} // namespace
