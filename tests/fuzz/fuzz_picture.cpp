// Encrypted pictures end to end, as the game reads them: a ".png" file read through the
// decrypting reader the game installs (EncryptManager, the build's key) and decoded.
#include "BaseCode/Resources/EncryptManager.h"
#include "Platform/Core/LogOutput.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::LogOutput::setMuted(true);
    EncryptManager::getInstance().setEnabledEncrypto(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratch("picture.png", data, size);
    const auto bytes = platform::FileUtils::instance().readBytes(path);
    if (!bytes || bytes->empty()) return 0;
    const auto image = platform::Image::decodePng(*bytes);
    if (image) fuzz::require(image->width() > 0 && image->height() > 0);
    return 0;
}
