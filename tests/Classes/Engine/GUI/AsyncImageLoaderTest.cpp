// The image loader of the loading screen: one picture in flight at a time, in list
// order, a report for every picture (also one that cannot be loaded) and one at the end.
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempDir.h"

#include "Classes/Engine/GUI/AsyncImageLoader.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Tasks/TaskPool.h"

#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Points the file lookup at a temporary folder and collects what the loader reports: the index of
// each picture, how often the end came and with what result. The old root and search paths are put
// back afterwards, as FileUtils is shared by the whole process.
class AsyncImageLoaderTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        oldRoot_ = FileUtils::instance().resourceRoot();
        oldPaths_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setResourceRoot(dir_.path());
        FileUtils::instance().setSearchPaths({""});
    }
    void TearDown() override {
        // A worker may still be reading a picture, so the pool must be idle before the paths
        // change and the folder goes.
        TaskPool::instance().waitIdle();
        FileUtils::instance().setResourceRoot(oldRoot_);
        FileUtils::instance().setSearchPaths(oldPaths_);
        DirectorFixture::TearDown();
    }

    void writePng(const std::string& name) {
        // 4 x 4 pixels of 4 bytes each, 64 bytes in all.
        std::vector<uint8_t> px(4 * 4 * 4, 200);
        ASSERT_TRUE(Image(4, 4, std::move(px)).savePng(dir_.file(name)));
    }

    // Frames until the loader has reported its end (or a generous bound), checking on
    // every frame that no more than one picture is being loaded.
    void runToEnd() {
        // Each round lets the workers finish first and then runs a frame, in which the result can
        // reach the loader and the next request can start. The bound keeps a loader that never
        // ends from hanging the test.
        for (int i = 0; i < 400 && !finished_; ++i) {
            EXPECT_LE(director().getTextureCache().pendingCount(), 1u);
            TaskPool::instance().waitIdle();
            frames(1);
        }
    }

    // The callbacks write into the fixture through this, so a loader must not outlive the test.
    std::shared_ptr<AsyncImageLoader> makeLoader(std::vector<std::string> files) {
        return std::make_shared<AsyncImageLoader>(
            std::move(files), [this](int32_t index) { loaded_.push_back(index); },
            [this](bool ok) {
                ++finishCount_;
                finished_ = ok;
            });
    }

    testsupport::TempDir dir_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
    std::vector<int32_t> loaded_;
    int finishCount_ = 0;
    // Empty until the end is reported, then holds whether all pictures loaded. The loop in
    // runToEnd asks whether there is a value, so a result of false ends it too.
    std::optional<bool> finished_;
};

struct LoaderCase {
    const char* name;
    std::vector<std::string> present; // files written to disk
    std::vector<std::string> list;    // the loader's list
    // One missing picture makes this false; an empty list has nothing that could fail, so it is
    // true.
    bool allLoaded;
};

class AsyncImageLoaderCases : public AsyncImageLoaderTest,
                              public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(AsyncImageLoaderCases, ReportsEveryPictureInOrderThenTheEndOnce) {
    const LoaderCase& c = GetParam();
    for (const auto& f : c.present)
        writePng(f);
    auto loader = makeLoader(c.list);
    loader->start();
    runToEnd();

    // The indices run over the whole list, whether the files exist or not: "middleMissing" still
    // expects 0, 1, 2.
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < static_cast<int32_t>(c.list.size()); ++i)
        expected.push_back(i);
    EXPECT_EQ(loaded_, expected);
    EXPECT_EQ(finishCount_, 1);
    ASSERT_TRUE(finished_.has_value());
    EXPECT_EQ(*finished_, c.allLoaded);
    // The cache is asked by full path, not by the short name in the list.
    for (const auto& f : c.present)
        EXPECT_NE(director().getTextureCache().getTexture(dir_.file(f)), nullptr) << f;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AsyncImageLoaderCases,
    ::testing::Values(LoaderCase{"all", {"a.png", "b.png", "c.png"}, {"a.png", "b.png", "c.png"}, true},
                      // A missing picture is skipped; the ones after it still load.
                      LoaderCase{"middleMissing", {"a.png", "c.png"}, {"a.png", "b.png", "c.png"}, false},
                      LoaderCase{"firstMissing", {"b.png"}, {"a.png", "b.png"}, false},
                      LoaderCase{"lastMissing", {"a.png"}, {"a.png", "b.png"}, false},
                      LoaderCase{"noneThere", {}, {"x.png", "y.png"}, false},
                      LoaderCase{"empty", {}, {}, true}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

TEST_F(AsyncImageLoaderTest, NothingIsRequestedBeforeStartAndASecondStartChangesNothing) {
    writePng("a.png");
    writePng("b.png");
    auto loader = makeLoader({"a.png", "b.png"});
    // Leaves time for a request made too early to be carried out and reported.
    TaskPool::instance().waitIdle();
    frames(3);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_FALSE(loader->isStarted());

    loader->start();
    // Had the second call begun the list again, indices would be repeated or the end reported
    // twice.
    loader->start();
    runToEnd();
    EXPECT_EQ(loaded_, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(finishCount_, 1);
}

TEST_F(AsyncImageLoaderTest, ALoaderGoneBeforeItsPictureArrivesReportsNothing) {
    writePng("a.png");
    // Two entries, so one picture is in flight and one still waiting when the loader goes.
    auto loader = makeLoader({"a.png", "a.png"});
    loader->start();
    // Drops the test's only reference while the load may still be running. The picture then
    // arrives with no loader to report it, and neither callback may run.
    loader.reset();
    TaskPool::instance().waitIdle();
    frames(5);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(finishCount_, 0);
}

} // namespace
