/*
 * Switches resource reading between decrypting and plain by replacing the file reader's delegate.
 * setEnabledEncrypto turns the build's hexadecimal settings into raw bytes and hands them to
 * setEncryptEnabled, which does the actual switch. The mutex guards only the manager's own record
 * of the settings, which the query methods read.
 */
#include "BaseCode/Resources/EncryptManager.h"

#include "BaseCode/Resources/FileUtilsEncrypt.h"
#include "BaseCode/Resources/FileUtilsNoEncrypt.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Files/FileUtils.h"

EncryptManager& EncryptManager::getInstance() {
    static EncryptManager manager;
    return manager;
}

void EncryptManager::setEnabledEncrypto(bool on) {
    // decodeHex answers malformed text with an empty string, and an empty key makes
    // setEncryptEnabled take the plain path.
    if (on)
        setEncryptEnabled(true, ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                          ResourceCipher::decodeHex(ResourceKeys::ivHex()), ResourceCipher::kFlagSignature);
    else
        setEncryptEnabled(false, "", "", 0);
}

void EncryptManager::setEncryptEnabled(bool on, const std::string& key, const std::string& ivec,
                                       uint32_t flags) {
    auto& files = platform::FileUtils::instance();
    if (!on || key.empty()) {
        files.setReader(std::make_shared<FileUtilsNoEncrypt>());
        std::lock_guard<std::mutex> lock(mutex_);
        enabled_ = false;
        cipher_.reset();
        return;
    }
    auto cipher = std::make_shared<const ResourceCipher>(key, ivec, flags);
    // The reader and this manager share one cipher object, so a reader still in use keeps it alive
    // after the settings change.
    files.setReader(std::make_shared<FileUtilsEncrypt>(cipher));
    QLOG("Writable Path:%s", files.writablePath().c_str());
    files.putWritablePathFirst();
    std::lock_guard<std::mutex> lock(mutex_);
    cipher_ = std::move(cipher);
    enabled_ = true;
}

bool EncryptManager::isEnabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return enabled_;
}

uint32_t EncryptManager::getFlags() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cipher_ ? cipher_->flags() : 0;
}

std::shared_ptr<const ResourceCipher> EncryptManager::cipher() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cipher_;
}

bool EncryptManager::isEncryptedData(const uint8_t* data, size_t length) const {
    // Works on its own reference, so the lock is not held during the comparison.
    auto c = cipher();
    return !c || c->isEncryptedData(data, length);
}
