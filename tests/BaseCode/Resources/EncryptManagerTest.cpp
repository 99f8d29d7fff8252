/*
 * Tests the path from an encrypted file on disk to the bytes the game gets. EncryptManager
 * installs a reader in platform::FileUtils and gameRead goes through it, while readFile sees the
 * raw file. An encrypted file is AES-256-CBC cipher text followed by a 16-byte signature that
 * marks it. The format is checked against the openssl command and the command-line tool, and the
 * last test reads on the main thread while textures load in the background. Manager, file reader
 * and log are global, so the tests share a fixture that resets them.
 */
#include "BaseCode/Resources/EncryptManager.h"
#include "BaseCode/Resources/FileUtilsEncrypt.h"
#include "BaseCode/Resources/FileUtilsNoEncrypt.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/TextureCache.h"
#include "tests/BaseCode/Resources/OpenSslCli.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <zlib.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A small picture of its own for each index.
platform::Image picture(int index) {
    // Index 3 gives 11 by 6. Sizes repeat every 15 indices, so it is the index added to each byte
    // below that keeps, say, pictures 0 and 15 apart.
    const int w = 8 + index % 5, h = 6 + index % 3;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 7 + index);
    return platform::Image(w, h, std::move(rgba));
}

// The arguments go through the shell as they are, so paths must hold no spaces or shell
// characters. system() returns a wait status, from which the exit code is taken; -1 means the tool
// did not exit normally.
int runTool(const std::string& args) {
    const std::string cmd = std::string(QUORLIN_TOOL_PATH) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file reader's global state, put back after each test; resources under a
// temporary root, with its own writable folder.
class EncryptedReading : public testing::Test {
protected:
    void SetUp() override {
        auto& files = platform::FileUtils::instance();
        // Saved before anything changes, as switching encryption on alters both the reader and the
        // search paths.
        savedRoot_ = files.resourceRoot();
        savedPaths_ = files.searchPaths();
        savedReader_ = files.reader();
        files.setResourceRoot(dir_.file("res-root"));
        files.setSearchPaths({""});
        files.setWritablePath(dir_.file("writable"));
        Log::setFile(dir_.file("log.txt"));
        Log::setMuted(false);
    }
    void TearDown() override {
        Log::setFile("");
        // Switching off installs a reader of its own, so it has to come before the saved reader is
        // put back.
        EncryptManager::getInstance().setEnabledEncrypto(false);
        auto& files = platform::FileUtils::instance();
        files.setReader(savedReader_);
        files.setSearchPaths(savedPaths_);
        files.setResourceRoot(savedRoot_);
        files.setWritablePath("");
    }
    std::string resource(const std::string& name) const { return dir_.file("res-root/" + name); }
    std::string log() const {
        const Bytes b = readFile(dir_.file("log.txt"));
        return std::string(b.begin(), b.end());
    }
    // The file as the game reads it (search paths, then the reader delegate).
    static Bytes gameRead(const std::string& name) {
        auto bytes = platform::FileUtils::instance().readBytes(name);
        // A failed read becomes empty bytes, so tests that expect empty() cover files the reader
        // refused.
        return bytes ? *bytes : Bytes{};
    }

    testsupport::TempDir dir_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::shared_ptr<platform::FileReader> savedReader_;
};

TEST_F(EncryptedReading, SwitchingOnInstallsTheDecryptingReaderWithTheBuildSettings) {
    auto& manager = EncryptManager::getInstance();
    manager.setEnabledEncrypto(true);
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(manager.getFlags(), 2u);
    EXPECT_NE(dynamic_cast<FileUtilsEncrypt*>(platform::FileUtils::instance().reader().get()), nullptr);
    const std::string writable = platform::FileUtils::instance().writablePath();
    ASSERT_FALSE(platform::FileUtils::instance().searchPaths().empty());
    EXPECT_EQ(platform::FileUtils::instance().searchPaths().front(), writable);
    EXPECT_NE(log().find("Writable Path:" + writable), std::string::npos);

    manager.setEnabledEncrypto(false);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(manager.getFlags(), 0u);
    EXPECT_EQ(manager.cipher(), nullptr);
    EXPECT_NE(dynamic_cast<FileUtilsNoEncrypt*>(platform::FileUtils::instance().reader().get()), nullptr);

    manager.setEncryptEnabled(true, "", "iv", 2); // no key: off
    EXPECT_FALSE(manager.isEnabled());
}

TEST_F(EncryptedReading, KeyIvAndSignatureNeverReachTheLog) {
    auto& manager = EncryptManager::getInstance();
    manager.setEnabledEncrypto(true);
    // A corrupt picture and a good one are read, so the decryption paths log what they log.
    writeFile(resource("bad.png"), [&] {
        // 33 is no multiple of the 16-byte AES block, so the body cannot be decrypted, yet the
        // signature appended after it makes the reader try.
        Bytes b(33, 1);
        const auto& s = manager.cipher()->signature();
        b.insert(b.end(), s.begin(), s.end());
        return b;
    }());
    Bytes good;
    ASSERT_TRUE(manager.cipher()->encode(Bytes(100, 9), good));
    writeFile(resource("good.png"), good);
    EXPECT_TRUE(gameRead("bad.png").empty());
    EXPECT_EQ(gameRead("good.png"), Bytes(100, 9));
    const std::string text = log();
    for (const std::string& secret :
         {ResourceKeys::keyHex(), ResourceKeys::ivHex(), opensslcli::toHex(manager.cipher()->signature())}) {
        // Besides the whole hex text, its first 16 digits (8 bytes) are looked for, so a shortened
        // print is found too; each form is tried as given and in upper case.
        for (const std::string& form : {secret, std::string(secret.begin(), secret.begin() + 16)}) {
            std::string upper = form;
            for (auto& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_EQ(text.find(form), std::string::npos);
            EXPECT_EQ(text.find(upper), std::string::npos);
        }
    }
    // Without this check, an empty log would pass the ones above.
    EXPECT_NE(text.find("bad.png"), std::string::npos) << "the corrupt file is named in the log";
}

TEST_F(EncryptedReading, DefaultSignatureMatchesOpenSsl) {
    if (!opensslcli::available()) GTEST_SKIP() << "openssl command not found";
    EncryptManager::getInstance().setEnabledEncrypto(true);
    // The signature is the 16-byte IV encrypted as a single AES-128 block under the first half of
    // the key: 32 of its hex digits are 16 bytes.
    const std::string iv = ResourceCipher::decodeHex(ResourceKeys::ivHex());
    const Bytes expected = opensslcli::enc("aes-128-ecb", ResourceKeys::keyHex().substr(0, 32), "",
                                           Bytes(iv.begin(), iv.end()), true);
    EXPECT_EQ(opensslcli::toHex(EncryptManager::getInstance().cipher()->signature()),
              opensslcli::toHex(expected));
}

TEST_F(EncryptedReading, ToolOutputMatchesOpenSslAndTheGameReadsItBack) {
    if (!opensslcli::available()) GTEST_SKIP() << "openssl command not found";
    const std::string plainPath = dir_.file("plain.png");
    ASSERT_TRUE(picture(3).savePng(plainPath));
    const Bytes plain = readFile(plainPath);
    struct Case {
        bool compress;
        uint32_t readFlags;
    };
    // The read flags must match how the tool wrote the file: 2 for encryption alone, and 1 more
    // when the picture was compressed before it was encrypted.
    for (const Case c : {Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.compress ? "compressed" : "not compressed");
        // The upper-case extension checks that the reader takes .PNG for a picture as well.
        const std::string out = resource(c.compress ? "res/Z.PNG" : "res/board.png");
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        ASSERT_EQ(
            runTool(std::string("encrypt ") + (c.compress ? "--compress " : "") + plainPath + " " + out), 0);
        const Bytes file = readFile(out);
        // The signature takes the last 16 bytes, so a shorter file would make the range below run
        // backwards.
        ASSERT_GT(file.size(), 16u);
        const Bytes cipherText(file.begin(), file.end() - 16);
        const Bytes decrypted = opensslcli::enc("aes-256-cbc", ResourceKeys::keyHex(), ResourceKeys::ivHex(),
                                                cipherText, false, true);
        // openssl decrypts the tool's cipher text to the picture, or to its zlib stream.
        Bytes expected = decrypted;
        if (c.compress) {
            // uncompress needs the output size up front. n goes in as the room available and comes
            // out as the bytes written, so a result that is too short is cut to its real length
            // and fails the comparison.
            uLongf n = plain.size();
            expected.assign(plain.size(), 0);
            ASSERT_EQ(uncompress(expected.data(), &n, decrypted.data(), decrypted.size()), Z_OK);
            expected.resize(n);
        }
        EXPECT_EQ(expected, plain);

        EncryptManager::getInstance().setEncryptEnabled(
            true, ResourceCipher::decodeHex(ResourceKeys::keyHex()),
            ResourceCipher::decodeHex(ResourceKeys::ivHex()), c.readFlags);
        EXPECT_EQ(gameRead(c.compress ? "res/Z.PNG" : "res/board.png"), plain);
        const std::string back = dir_.file("back.png");
        ASSERT_EQ(runTool(std::string("decrypt ") + (c.compress ? "--compress " : "") + out + " " + back), 0);
        EXPECT_EQ(readFile(back), plain);
    }
    // Exit code 2 covers the three refusals here: an input without the signature, no output path,
    // and an input file that does not exist.
    EXPECT_EQ(runTool("decrypt " + plainPath + " " + dir_.file("x.png")), 2) << "a plain file is refused";
    EXPECT_EQ(runTool("encrypt " + plainPath), 2);
    EXPECT_EQ(runTool("encrypt " + dir_.file("missing.png") + " " + dir_.file("x.png")), 2);
}

TEST_F(EncryptedReading, OnlyEncryptedPicturesAreDecrypted) {
    auto& manager = EncryptManager::getInstance();
    manager.setEnabledEncrypto(true);
    // Not a real PNG: reading goes by the file's name and signature and does not decode the image.
    const Bytes pictureBytes(500, 0x42);
    Bytes encrypted;
    ASSERT_TRUE(manager.cipher()->encode(pictureBytes, encrypted));
    writeFile(resource("res/enc.png"), encrypted);
    writeFile(resource("res/plain.png"), pictureBytes);
    writeFile(resource("res/Localized_vi"), encrypted); // a text file never decrypted, whatever it holds
    // Decryption needs both a picture name and the signature: enc.png has the two, plain.png only
    // the name and Localized_vi only the signature, so the last two come back unchanged.
    EXPECT_EQ(gameRead("res/enc.png"), pictureBytes);
    EXPECT_EQ(gameRead("res/plain.png"), pictureBytes);
    EXPECT_EQ(gameRead("res/Localized_vi"), encrypted);

    // A file in the writable folder comes before the packaged one.
    writeFile(platform::FileUtils::instance().writablePath() + "res/plain.png", Bytes(3, 7));
    // The packaged copy was read a moment ago, so this also shows that the result of the earlier
    // lookup is not kept.
    EXPECT_EQ(gameRead("res/plain.png"), Bytes(3, 7));

    manager.setEnabledEncrypto(false);
    EXPECT_EQ(gameRead("res/enc.png"), encrypted) << "switched off, files are read as they are";
}

TEST_F(EncryptedReading, TextureCacheDecodesInTheBackgroundWhileTheMainThreadReads) {
    auto& manager = EncryptManager::getInstance();
    manager.setEnabledEncrypto(true);
    constexpr int kPictures = 24;
    std::vector<Bytes> plain(kPictures);
    for (int i = 0; i < kPictures; ++i) {
        const std::string p = dir_.file("plain/" + std::to_string(i) + ".png");
        std::filesystem::create_directories(dir_.file("plain"));
        ASSERT_TRUE(picture(i).savePng(p));
        plain[i] = readFile(p);
        Bytes enc;
        ASSERT_TRUE(manager.cipher()->encode(plain[i], enc));
        writeFile(resource("pic/" + std::to_string(i) + ".png"), enc);
    }
    platform::TextureCache cache;
    std::vector<std::shared_ptr<platform::Texture>> got(kPictures);
    std::atomic<int> done{0};
    for (int i = 0; i < kPictures; ++i)
        cache.addImageAsync("pic/" + std::to_string(i) + ".png",
                            [&, i](std::shared_ptr<platform::Texture> t) {
                                got[i] = std::move(t);
                                // Counted only after the slot is filled, so a count of 24 means
                                // that each result, null or not, has arrived.
                                ++done;
                            });
    // The main thread reads the same pictures meanwhile, and ticks the frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int round = 0;
    // The deadline ends the loop if a callback never comes; the count is then checked below.
    while (done < kPictures && std::chrono::steady_clock::now() < deadline) {
        const int i = round++ % kPictures;
        ASSERT_EQ(gameRead("pic/" + std::to_string(i) + ".png"), plain[i]) << i;
        // The test runs no frame loop, so it has to tick the scheduler itself between reads.
        platform::Scheduler::instance().tick(1.f / 60.f);
    }
    ASSERT_EQ(done.load(), kPictures);
    for (int i = 0; i < kPictures; ++i) {
        ASSERT_NE(got[i], nullptr) << i;
        // Picture 1 is 9 by 7 and picture 2 is 10 by 8, so swapped neighbours would show. Pictures
        // 15 apart have the same size and would not.
        EXPECT_EQ(got[i]->width(), picture(i).width());
        EXPECT_EQ(got[i]->height(), picture(i).height());
    }
}

} // namespace
