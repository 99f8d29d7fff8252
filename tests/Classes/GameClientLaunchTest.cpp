// The launch step of the root object: decrypted pictures from then on.
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Resources/EncryptManager.h"
#include "BaseCode/Resources/ResourceCipher.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "Classes/GameClient.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GameClient, LaunchReadsEncryptedPicturesPlain) {
    auto& files = platform::FileUtils::instance();
    auto& director = platform::Director::instance();
    director.reset(); // the null back end: a headless run
    // Kept to be put back at the end, since the file utilities are shared by the whole process.
    const auto paths = files.searchPaths();

    // A picture encrypted under the build's keys.
    testsupport::TempDir dir;
    const std::string plainText = "\x89PNG\r\n\x1a\n not really a picture";
    const std::vector<uint8_t> plain(plainText.begin(), plainText.end());
    std::vector<uint8_t> encrypted;
    // Built from the same key, iv and signature flag that reading uses after launch; with others
    // the last comparison could not hold.
    const ResourceCipher cipher(ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                                ResourceCipher::decodeHex(ResourceKeys::ivHex()),
                                ResourceCipher::kFlagSignature);
    ASSERT_TRUE(cipher.encode(plain, encrypted));
    dir.write("pic.png", std::string(encrypted.begin(), encrypted.end()));
    files.addSearchPath(dir.path(), true);
    // Decryption is a process-wide switch, so it is turned off first; otherwise an earlier test
    // could make the stored bytes come back plain.
    EncryptManager::getInstance().setEnabledEncrypto(false);
    ASSERT_EQ(files.readBytes("pic.png"), encrypted); // read as stored before launch

    {
        // The client lives only in this block, so it is gone before the shared state is restored
        // below.
        GameClient client(&platform::Scheduler::instance());
        EXPECT_TRUE(client.launch());
        EXPECT_TRUE(client.isInitialized());
        EXPECT_EQ(files.readBytes("pic.png"), plain);
    }

    // Launch leaves decryption on, and later tests expect files as stored.
    EncryptManager::getInstance().setEnabledEncrypto(false);
    files.setSearchPaths(paths);
    director.reset();
    // Launching also initialises the client, which creates the network client; it is dropped here.
    g_network.reset();
}
