#pragma once
// The switch of encrypted resource reading. On, it installs FileUtilsEncrypt as the
// file reader's delegate, bound to a cipher built from the settings, and puts the
// writable folder first in the search paths; off, it installs FileUtilsNoEncrypt.
// Settings are applied before the first picture is read (the game does it first thing
// at launch); each application builds a new immutable cipher, so a reader running on
// another thread keeps using the one it started with.
#include "BaseCode/Resources/ResourceCipher.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class EncryptManager {
public:
    static EncryptManager& getInstance();

    // On: the build's key and IV (ResourceKeys) with flags 2 (signature, one round,
    // no compression). Off: plain reading.
    void setEnabledEncrypto(bool on);
    // `key` and `ivec` are raw bytes (see ResourceCipher). Off, or an empty key, turns
    // decryption off.
    void setEncryptEnabled(bool on, const std::string& key, const std::string& ivec, uint32_t flags);

    bool isEnabled() const;
    uint32_t getFlags() const;
    // The settings in force; null while decryption is off.
    std::shared_ptr<const ResourceCipher> cipher() const;
    // Without the signature flag (or while off): always true.
    bool isEncryptedData(const uint8_t* data, size_t length) const;
    static bool avaiableFileEncrypt(const std::string& path) {
        return ResourceCipher::avaiableFileEncrypt(path);
    }

private:
    EncryptManager() = default;

    mutable std::mutex mutex_;
    bool enabled_ = false;
    std::shared_ptr<const ResourceCipher> cipher_;
};
