// The launch step of the root object: decrypted pictures, and the background hooks.
#include "Classes/GameClient.h"
#include "Classes/GlobalHandles.h"
#include "BaseCode/Network/IceNetwork.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "BaseCode/Resources/EncryptManager.h"
#include "BaseCode/Resources/ResourceCipher.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void sendToDirector(platform::InputEvent::Kind kind) {
    platform::InputEvent e;
    e.kind = kind;
    platform::Director::instance().handleInput(e);
}

} // namespace

TEST(GameClient, LaunchReadsEncryptedPicturesPlainAndPausesEverythingInTheBackground) {
    auto& files = platform::FileUtils::instance();
    auto& director = platform::Director::instance();
    auto& audio = platform::AudioEngine::instance();
    director.reset();  // the null back end: a headless run
    const auto paths = files.searchPaths();

    // A picture encrypted under the build's keys, and a tune (any bytes do for the
    // silent back end; a real mixer would refuse them).
    testsupport::TempDir dir;
    const std::string plainText = "\x89PNG\r\n\x1a\n not really a picture";
    const std::vector<uint8_t> plain(plainText.begin(), plainText.end());
    std::vector<uint8_t> encrypted;
    const ResourceCipher cipher(ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                                ResourceCipher::decodeHex(ResourceKeys::ivHex()), ResourceCipher::kFlagSignature);
    ASSERT_TRUE(cipher.encode(plain, encrypted));
    dir.write("pic.png", std::string(encrypted.begin(), encrypted.end()));
    dir.write("tune.ogg", "noise");
    files.addSearchPath(dir.path(), true);
    EncryptManager::getInstance().setEnabledEncrypto(false);
    ASSERT_EQ(files.readBytes("pic.png"), encrypted);  // read as stored before launch

    {
        GameClient client(&platform::Scheduler::instance());
        EXPECT_TRUE(client.launch());
        EXPECT_TRUE(client.isInitialized());
        EXPECT_EQ(files.readBytes("pic.png"), plain);

        ASSERT_TRUE(audio.playBackgroundMusic("tune.ogg"));  // still the silent back end
        sendToDirector(platform::InputEvent::Kind::Background);
        EXPECT_FALSE(director.isAnimating());
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        sendToDirector(platform::InputEvent::Kind::Foreground);
        EXPECT_TRUE(director.isAnimating());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.stopBackgroundMusic(true);
    }
    // The root object is gone: the Director handles the background itself again.
    sendToDirector(platform::InputEvent::Kind::Background);
    EXPECT_FALSE(director.isAnimating());

    EncryptManager::getInstance().setEnabledEncrypto(false);
    files.setSearchPaths(paths);
    director.reset();
    g_network.reset();
}
