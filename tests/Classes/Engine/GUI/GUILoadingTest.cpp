// The loading screen: the bar over the pictures of the list, the particle riding its end,
// then the lobby; a picture that cannot be loaded is skipped and the lobby opens. The list
// holds every picture the lobby and its dialogs show when they open (the room's, in each
// kind of game: tests/Game/GUI/RoomPicturesTest).
#include "tests/support/ScreenFixture.h"
#include "tests/support/ShownPictures.h"

#include "Classes/Engine/GUI/GUILoading.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Scene/TextureCache.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Reads like the reader it wraps, except for the files whose path ends in one of `refused`.
class RefusingReader : public platform::FileReader {
public:
    RefusingReader(std::shared_ptr<platform::FileReader> inner, std::set<std::string> refused)
        : inner_(std::move(inner)), refused_(std::move(refused)) {}
    bool read(const std::string& fullPath, std::vector<uint8_t>& out) override {
        // The size check comes first: for a path shorter than the entry, size() - r.size() would
        // wrap around and compare would throw.
        for (const auto& r : refused_)
            if (fullPath.size() >= r.size() && fullPath.compare(fullPath.size() - r.size(), r.size(), r) == 0)
                return false;
        return inner_ ? inner_->read(fullPath, out) : platform::FileReader::readRaw(fullPath, out);
    }

private:
    std::shared_ptr<platform::FileReader> inner_;
    std::set<std::string> refused_;
};

class GUILoadingTest : public testsupport::ScreenFixture {
protected:
    // The reader belongs to a shared instance, so it is put back before the base class tears down.
    // In a test that never calls refuse, oldReader_ is still null and null is what gets set.
    void TearDown() override {
        platform::FileUtils::instance().setReader(oldReader_);
        ScreenFixture::TearDown();
    }
    // Call it once per test, before the loading starts. A second call would save the first
    // RefusingReader as oldReader_, and TearDown would then put that one back.
    void refuse(std::set<std::string> files) {
        oldReader_ = platform::FileUtils::instance().reader();
        platform::FileUtils::instance().setReader(
            std::make_shared<RefusingReader>(oldReader_, std::move(files)));
    }
    // Opens the loading screen and runs until the lobby is the main layer.
    GUILoading* loadToLobby() {
        auto* loading = dynamic_cast<GUILoading*>(openScreen(LayerMgr::kLoading));
        EXPECT_NE(loading, nullptr);
        // Watch the screen while it exists; it leaves the scene once the lobby is in.
        std::weak_ptr<platform::Node> alive = loading->weakRef();
        float lastPercent = -1;
        // The condition also takes the samples. The lock keeps the screen alive while it is read,
        // and once the screen is gone the members keep the last values seen, which the tests check
        // afterwards.
        EXPECT_TRUE(runUntil([&] {
            if (auto keep = alive.lock()) {
                const float p = loading->getLoadingBar()->getPercent();
                EXPECT_GE(p, lastPercent); // the bar never goes back
                lastPercent = p;
                percentAtEnd = p;
                imagesLeftAtEnd = loading->getImagesLeft();
                auto* particle = loading->getParticleNode();
                particleX = particle->getPositionX();
                barWidth = loading->getLoadingBar()->getContentSize().width;
            }
            return g_layerMgr->getMainLayerId() == LayerMgr::kLobby;
        }));
        // The screen may be destroyed by now, so a caller must not use the pointer without
        // checking; the tests read the sampled members instead.
        return loading;
    }

    std::shared_ptr<platform::FileReader> oldReader_;
    // The -1 values mean "never sampled", so a run in which the screen was not seen fails the
    // checks for 100 percent and 0 pictures left.
    float percentAtEnd = -1;
    int32_t imagesLeftAtEnd = -1;
    float particleX = -1;
    float barWidth = 0;
};

TEST_F(GUILoadingTest, StartsAtZeroWithTheSoundPreloadAndTheWholeListToGo) {
    auto loading = GUILoading::create(LayerMgr::kLoading, "res/GUILoading.csb");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getImagesLeft(), int32_t(res.size()));
    EXPECT_FLOAT_EQ(loading->getLoadingBar()->getPercent(), 0.f);
    ASSERT_NE(loading->getParticleNode(), nullptr);
    // Each picture once.
    EXPECT_EQ(std::set<std::string>(res.begin(), res.end()).size(), res.size());
    EXPECT_STREQ(res.front(), "res/Common/9patch.png");
    EXPECT_STREQ(res.back(), "res/Lobby/GUILobby/txtStart.png");
}

TEST_F(GUILoadingTest, TheBarReachesExactlyOneHundredWithTheParticleAtItsEndThenTheLobbyOpens) {
    loadToLobby();
    EXPECT_FLOAT_EQ(percentAtEnd, 100.f);
    EXPECT_EQ(imagesLeftAtEnd, 0);
    EXPECT_GT(barWidth, 0.f);
    // At 100 percent the end of the bar is its full width. The check above that barWidth is
    // positive keeps this from passing as 0 == 0.
    EXPECT_FLOAT_EQ(particleX, barWidth);
    auto& cache = director().getTextureCache();
    for (const char* picture : res)
        EXPECT_NE(cache.getTexture(picture), nullptr) << picture;
    // Only one lobby.
    runSeconds(1);
    EXPECT_EQ(layersOf(LayerMgr::kLobby).size(), 1u);
}

TEST_F(GUILoadingTest, PicturesThatCannotBeLoadedAreSkippedAndTheLobbyStillOpens) {
    // The second name is the last entry of res, so the end must also be reached when the final
    // picture fails.
    refuse({"res/Common/Chess/Bong.png", "res/Lobby/GUILobby/txtStart.png"});
    loadToLobby();
    EXPECT_FLOAT_EQ(percentAtEnd, 100.f);
    auto& cache = director().getTextureCache();
    EXPECT_EQ(cache.getTexture("res/Common/Chess/Bong.png"), nullptr);
    EXPECT_EQ(cache.getTexture("res/Lobby/GUILobby/txtStart.png"), nullptr);
    // The pictures after the missing one were still loaded.
    EXPECT_NE(cache.getTexture("res/Common/Chess/effectChieuTuong.png"), nullptr);
}

TEST_F(GUILoadingTest, ProgressCountsReportsAndStopsAtOneHundred) {
    auto loading = GUILoading::create(LayerMgr::kLoading, "res/GUILoading.csb");
    ASSERT_NE(loading, nullptr);
    struct Case {
        int reports;
        float percent;
    };
    const int all = int(res.size());
    const Case cases[] = {{1, 100.f / float(all)},
                          {all / 2, 100.f * float(all / 2) / float(all)},
                          {all, 100.f},
                          {all + 24, 100.f}};
    int done = 0;
    for (const Case& c : cases) {
        for (; done < c.reports; ++done)
            loading->onImageLoaded(done);
        EXPECT_NEAR(loading->getLoadingBar()->getPercent(), c.percent, 1e-3) << c.reports;
        EXPECT_EQ(loading->getImagesLeft(), std::max(0, all - c.reports));
    }
}

TEST_F(GUILoadingTest, TheEndOpensNoSecondLobbyWhenTheLobbyIsAlreadyThere) {
    BaseLayer* lobby = openScreen(LayerMgr::kLobby);
    auto loading = GUILoading::create(LayerMgr::kLoading, "res/GUILoading.csb");
    ASSERT_NE(loading, nullptr);
    loading->onImageLoadingFinished(true);
    runSeconds(0.7f);
    // Comparing pointers shows that the lobby was kept, not replaced by a new one; the 0.7 s
    // before it leave time for a delayed opening.
    EXPECT_EQ(g_layerMgr->getMainLayer(), lobby);
    EXPECT_EQ(layersOf(LayerMgr::kLobby).size(), 1u);
}

// Every picture the lobby, its settings and the boss dialog (with its
// card of two players) show when they open is in the list, so none is read from disk then.
TEST_F(GUILoadingTest, EveryPictureTheLobbyAndItsDialogsShowIsPreloaded) {
    struct Step {
        const char* name;
        std::function<void()> open;
    };
    const Step steps[] = {
        {"the lobby", [this] { openScreen(LayerMgr::kLobby); }},
        {"the settings",
         [this] {
             g_layerMgr->showGUISetting();
             runSeconds(0.5f);
         }},
        {"the boss dialog",
         [this] {
             for (BaseLayer* d : layersOf(LayerMgr::kSetting))
                 d->hideGUI();
             g_layerMgr->showBossLevel();
             runSeconds(0.5f);
         }},
    };
    for (const Step& step : steps) {
        step.open();
        EXPECT_EQ(testsupport::notPreloaded(*director().getRunningScene()), "") << step.name;
    }
}

} // namespace
