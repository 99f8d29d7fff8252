#pragma once
// The cipher of the encrypted pictures: one set of settings (key, IV, flags) and the
// operations on files under them.
//
// An encrypted file is the AES-256-CBC cipher text (key, IV) of the PKCS#7-padded
// plain data, followed by the 16-byte signature. The plain data is the file itself,
// or its zlib stream when flag bit 0 is set. Only names whose last extension is
// "png" (any case) are looked at; a ".png" file without the signature is an ordinary
// picture. The signature (flag bit 1) is the IV encrypted with AES-128-ECB under the
// first 16 key bytes, once, or for each further round (bits 16-31) the previous result
// encrypted under itself.
//
// An object is immutable once built, so any number of threads may decode with it.
// Nothing here ever logs the key, the IV or the signature.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ResourceCipher {
public:
    static constexpr uint32_t kFlagCompressed = 1u << 0;
    static constexpr uint32_t kFlagSignature = 1u << 1;
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kIvBytes = 16;
    static constexpr size_t kBlockBytes = 16;
    // Largest plain file an inflation may produce.
    static constexpr size_t kInflateLimit = size_t(64) << 20;

    // `key` and `ivec` are raw bytes, cut or padded with zero bytes to 32 and 16.
    ResourceCipher(const std::string& key, const std::string& ivec, uint32_t flags);
    ~ResourceCipher();
    ResourceCipher(const ResourceCipher&) = delete;
    ResourceCipher& operator=(const ResourceCipher&) = delete;

    // Pairs of hexadecimal digits (either case) to bytes, the first digit high; an odd
    // last digit is ignored, and a result shorter than 2 bytes is empty. A pair with a
    // character that is not a hexadecimal digit makes the whole result empty.
    static std::string decodeHex(const std::string& hex);
    // True when the text after the last "." of `path` (the whole path when there is
    // none), in lower case, is "png".
    static bool avaiableFileEncrypt(const std::string& path);

    uint32_t flags() const { return flags_; }
    // The marker of encrypted files: 16 bytes with flag bit 1, else empty.
    const std::string& signature() const { return signature_; }
    // With flag bit 1: longer than the signature and ending with it. Without: always.
    bool isEncryptedData(const uint8_t* data, size_t length) const;

    // Turns the bytes of the file read from `path` into the plain resource, in place.
    // Names that are not pictures and pictures that are not encrypted stay as they are.
    // A corrupt encrypted file (cipher text not whole blocks, bad padding, a zlib
    // stream that fails or inflates past kInflateLimit) becomes empty, with a log line.
    void decode(const std::string& path, std::vector<uint8_t>& data) const;
    // The plain resource of the encrypted file `data` (signature included when flag
    // bit 1 is set), in place, whatever its name. False, with `data` empty and a log
    // line, when it is corrupt.
    bool decodeFile(std::vector<uint8_t>& data) const;

    // The encrypted file for `plain` under these settings (compressed first with flag
    // bit 0, signature appended with bit 1). False when the cipher or zlib fails.
    bool encode(const std::vector<uint8_t>& plain, std::vector<uint8_t>& out) const;

private:
    bool decrypt(std::vector<uint8_t>& data) const;

    uint32_t flags_;
    uint8_t key_[kKeyBytes];
    uint8_t ivec_[kIvBytes];
    std::string signature_;
};
