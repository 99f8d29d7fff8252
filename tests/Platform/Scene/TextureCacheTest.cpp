// The texture cache: loads through the file reader's delegate, caches by path, and
// hands asynchronous results back on the main thread in request order.
#include "tests/support/DirectorFixture.h"

#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/TextureCache.h"
#include "Platform/Tasks/TaskPool.h"

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Runs the texture cache against real files in a temporary directory. The fixture points the
// process-wide file reader at that directory, and the tests write pictures there, request them by
// name and compare the textures that come back. Asynchronous requests decode on the shared task
// pool and deliver their callbacks during later frames, so a test calls settle() before it looks
// at results. TearDown puts the shared file settings back, in an order that matters.
class TextureCacheTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("quorlin_textures_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Root and search paths live in a singleton that outlasts this test, so the old values are
        // kept here for TearDown.
        oldRoot_ = FileUtils::instance().resourceRoot();
        oldPaths_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setResourceRoot(dir_.string());
        FileUtils::instance().setSearchPaths({""});
    }
    void TearDown() override {
        // Must come first: a decode still running could otherwise read through a reader or root
        // that is being changed, or from a directory being deleted.
        TaskPool::instance().waitIdle();
        FileUtils::instance().setReader(nullptr);
        FileUtils::instance().setResourceRoot(oldRoot_);
        FileUtils::instance().setSearchPaths(oldPaths_);
        fs::remove_all(dir_);
        DirectorFixture::TearDown();
    }

    // A w x h PNG of one colour.
    void writePng(const std::string& name, int w, int h, Color4B c) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        ASSERT_TRUE(Image(w, h, std::move(px)).savePng((dir_ / name).string()));
    }
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::vector<uint8_t> readBytes(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lets the background decodes end and their callbacks run.
    void settle() {
        // Two steps are needed: waiting ends the work on the pool, and the frames then run the
        // callbacks on this thread. Waiting alone would leave the results undelivered.
        TaskPool::instance().waitIdle();
        frames(2);
    }

    TextureCache& cache() { return director().getTextureCache(); }

    fs::path dir_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

TEST_F(TextureCacheTest, AsyncResultsArriveInRequestOrderWithNullForFailures) {
    writePng("big.png", 512, 512, {255, 0, 0, 255});
    writePng("small.png", 2, 3, {0, 255, 0, 255});
    writeBytes("broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6});
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> got;
    // The large picture is requested first, so delivery by finishing time could put the tiny ones
    // ahead of it. The failures sit in between to show that they hold their place in the order
    // too. The callbacks write to a local vector, so settle() has to run before it goes out of
    // scope.
    for (const char* name : {"big.png", "missing.png", "small.png", "broken.png", "small.png"})
        cache().addImageAsync(name, [&got, name](std::shared_ptr<Texture> t) { got.emplace_back(name, t); });
    EXPECT_TRUE(got.empty()) << "a callback ran inside the request";
    settle();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].first, "big.png");
    ASSERT_NE(got[0].second, nullptr);
    EXPECT_EQ(got[0].second->width(), 512);
    EXPECT_EQ(got[1].second, nullptr);
    ASSERT_NE(got[2].second, nullptr);
    EXPECT_EQ(got[2].second->height(), 3);
    EXPECT_EQ(got[3].second, nullptr);
    // The second request for the same name yields the same object, not an equal copy.
    EXPECT_EQ(got[4].second, got[2].second) << "one file, one texture";
    EXPECT_EQ(cache().pendingCount(), 0u);
    EXPECT_EQ(cache().getTexture("small.png"), got[2].second);
}

TEST_F(TextureCacheTest, ACachedTextureIsStillHandedOverAfterTheCall) {
    writePng("a.png", 4, 4, {0, 0, 255, 255});
    auto sync = cache().addImage("a.png");
    ASSERT_NE(sync, nullptr);
    std::shared_ptr<Texture> async;
    bool called = false;
    // The texture is already cached, yet the callback still waits for a later frame. Callers can
    // therefore rely on code after the request running before the callback, whether or not the
    // picture was loaded.
    cache().addImageAsync("a.png", [&](std::shared_ptr<Texture> t) {
        called = true;
        async = t;
    });
    EXPECT_FALSE(called);
    settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(async, sync);
}

TEST_F(TextureCacheTest, EveryReadGoesThroughTheReaderDelegate) {
    // The file on disk is scrambled; only a reader that unscrambles it yields a picture.
    struct Unscramble : FileReader {
        // Counts the reads made through this delegate, whichever thread makes them; the test looks
        // at it after settle(), when no load is running.
        int reads = 0;
        bool read(const std::string& path, std::vector<uint8_t>& out) override {
            ++reads;
            if (!readRaw(path, out)) return false;
            for (auto& b : out)
                b ^= 0x5A;
            return true;
        }
    };
    writePng("plain.png", 3, 3, {9, 9, 9, 255});
    auto bytes = readBytes("plain.png");
    // XOR with the same byte undoes itself: 0x89 becomes 0xD3 on disk and the reader turns it back
    // into 0x89.
    for (auto& b : bytes)
        b ^= 0x5A;
    writeBytes("secret.png", bytes);

    // Without the delegate the bytes are not a picture. The failure must not be remembered under
    // this path, because the same name has to load once the reader is set.
    EXPECT_EQ(cache().addImage("secret.png"), nullptr);
    auto reader = std::make_shared<Unscramble>();
    FileUtils::instance().setReader(reader);
    auto sync = cache().addImage("secret.png");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->width(), 3);

    // Emptying the cache forces the asynchronous request back to the file. That gives the expected
    // two reads, one per loading path; the failed attempt came before the reader was installed and
    // is not counted.
    cache().removeAll();
    std::shared_ptr<Texture> async;
    cache().addImageAsync("secret.png", [&](std::shared_ptr<Texture> t) { async = t; });
    settle();
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(reader->reads, 2);
}

TEST_F(TextureCacheTest, SpritesOfAMissingOrBrokenPictureAreNotMade) {
    writeBytes("broken.png", {1, 2, 3});
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    writePng("ok.png", 6, 5, {1, 2, 3, 255});
    auto s = Sprite::create("ok.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(6, 5));
    // A failed change reports false and leaves the sprite at its old size of 6 x 5 instead of
    // clearing it.
    EXPECT_FALSE(s->setTexture("missing.png"));
    EXPECT_EQ(s->getContentSize(), Size(6, 5));
}

TEST_F(TextureCacheTest, AResetWhileDecodesAreRunningDropsTheirCallbacks) {
    writePng("big.png", 512, 512, {255, 0, 0, 255});
    int calls = 0;
    for (int i = 0; i < 4; ++i)
        cache().addImageAsync("big.png", [&](std::shared_ptr<Texture>) { ++calls; });
    // The reset comes before any frame has run, so all four callbacks are still owed. None may
    // arrive later, even though the decodes themselves are allowed to finish.
    director().reset();
    settle();
    EXPECT_EQ(calls, 0);
}

} // namespace
