/*
 * Decrypts and produces encrypted pictures with OpenSSL's AES. The constructor fixes the key, IV
 * and flags and computes the signature once; the other methods only read them. On reading, decode
 * filters by name and signature, then decodeFile cuts the signature off, decrypts, checks the
 * padding and inflates if the flags ask for it. encode runs the same steps in the opposite order,
 * so both sides need equal settings.
 */
#include "BaseCode/Resources/ResourceCipher.h"

#include "BaseCode/Resources/Zlib.h"
#include "BaseCode/Utils/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// Lets unique_ptr free the context on each way out, early returns included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One 16-byte block through AES-128-ECB.
bool encryptBlock(const uint8_t* key, const uint8_t* in, uint8_t* out) {
    // Padding is off, so 16 bytes in give exactly 16 out. The constructor passes the same buffer
    // as input and output, which EVP allows when the two coincide exactly.
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) == 1 &&
           EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
           EVP_EncryptUpdate(ctx.get(), out, &n, in, ResourceCipher::kBlockBytes) == 1 &&
           n == static_cast<int>(ResourceCipher::kBlockBytes);
}

} // namespace

ResourceCipher::ResourceCipher(const std::string& key, const std::string& ivec, uint32_t flags)
    : flags_(flags) {
    std::memset(key_, 0, sizeof key_);
    std::memset(ivec_, 0, sizeof ivec_);
    // The arrays were zeroed first, so a short key or IV keeps zero bytes at its end, and the min
    // stops a long one from overrunning them.
    std::memcpy(key_, key.data(), std::min(key.size(), sizeof key_));
    std::memcpy(ivec_, ivec.data(), std::min(ivec.size(), sizeof ivec_));
    if (!(flags_ & kFlagSignature)) return;
    // The high 16 bits hold the round count, and 0 counts as one round: flags 2 give 1 round,
    // flags 0x00030002 give 3.
    const uint32_t rounds = std::max<uint32_t>(1, flags_ >> 16);
    uint8_t block[kBlockBytes];
    uint8_t roundKey[kBlockBytes];
    std::memcpy(block, ivec_, sizeof block);
    std::memcpy(roundKey, key_, sizeof roundKey);
    bool ok = true;
    for (uint32_t r = 0; r < rounds && ok; ++r) {
        // AES-128 uses the first 16 bytes of key_ in the first round. Later rounds use the
        // previous result both as key and as input, so the copy below must follow the encryption.
        ok = encryptBlock(roundKey, block, block);
        std::memcpy(roundKey, block, sizeof roundKey);
    }
    if (ok)
        signature_.assign(reinterpret_cast<const char*>(block), sizeof block);
    else
        QLOG("the resource signature cannot be computed; no file will be taken as encrypted");
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on a buffer that is about
    // to go out of scope.
    OPENSSL_cleanse(roundKey, sizeof roundKey);
    OPENSSL_cleanse(block, sizeof block);
}

ResourceCipher::~ResourceCipher() {
    OPENSSL_cleanse(key_, sizeof key_);
    OPENSSL_cleanse(ivec_, sizeof ivec_);
}

std::string ResourceCipher::decodeHex(const std::string& hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    // Testing i + 1 skips an unpaired last digit: "1aFfc" gives the bytes 0x1A and 0xFF, and the
    // "c" is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return {};
        out.push_back(static_cast<char>(high * 16 + low));
    }
    if (out.size() < 2) return {};
    return out;
}

bool ResourceCipher::avaiableFileEncrypt(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png";
}

bool ResourceCipher::isEncryptedData(const uint8_t* data, size_t length) const {
    if (!(flags_ & kFlagSignature)) return true;
    // A signature that could not be computed marks nothing.
    if (signature_.empty()) return false;
    // The length test comes first, since it keeps the memcmp start inside the buffer. A file of
    // just the 16 signature bytes is not taken as encrypted, as no cipher text would remain.
    return length > signature_.size() &&
           std::memcmp(data + length - signature_.size(), signature_.data(), signature_.size()) == 0;
}

bool ResourceCipher::decrypt(std::vector<uint8_t>& data) const {
    const size_t n = data.size();
    // PKCS#7 adds at least one byte, so even empty plain data encrypts to one block and zero
    // length is invalid. The INT_MAX test protects the cast to the int length that EVP takes.
    if (n == 0 || n % kBlockBytes != 0 || n > INT_MAX) {
        QLOG("encrypted resource of %zu bytes is not whole cipher blocks", n);
        return false;
    }
    Ctx ctx(EVP_CIPHER_CTX_new());
    int outLength = 0;
    // A local copy of the IV for each file; in-place decryption of the read buffer.
    uint8_t iv[kIvBytes];
    std::memcpy(iv, ivec_, sizeof iv);
    // With padding on, EVP_DecryptUpdate would hold back the last block and the length test would
    // fail. It is turned off, so the full n bytes arrive at once and the padding is checked by
    // hand below.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_, iv) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
        EVP_DecryptUpdate(ctx.get(), data.data(), &outLength, data.data(), static_cast<int>(n)) == 1 &&
        static_cast<size_t>(outLength) == n;
    OPENSSL_cleanse(iv, sizeof iv);
    if (!ok) {
        QLOG("encrypted resource cannot be decrypted");
        return false;
    }
    // PKCS#7: the last byte gives the padding length and every padding byte holds it.
    const size_t pad = data.back();
    // For 32 decrypted bytes ending in 5, the last five must all be 5, and 27 bytes remain. A last
    // byte of 0 or above 16 is rejected before the range is formed.
    if (pad == 0 || pad > kBlockBytes || pad > n ||
        std::any_of(data.end() - static_cast<std::ptrdiff_t>(pad), data.end(),
                    [pad](uint8_t b) { return b != pad; })) {
        QLOG("encrypted resource has invalid padding (%zu)", pad);
        return false;
    }
    data.resize(n - pad);
    return true;
}

void ResourceCipher::decode(const std::string& path, std::vector<uint8_t>& data) const {
    if (!avaiableFileEncrypt(path) || !isEncryptedData(data.data(), data.size())) return;
    if (!decodeFile(data)) QLOG("corrupt encrypted resource %s: delivered empty", path.c_str());
}

bool ResourceCipher::decodeFile(std::vector<uint8_t>& data) const {
    // signature_ is empty without the signature flag, so nothing is cut then. The min keeps the
    // subtraction from wrapping when the data is shorter than the signature.
    data.resize(data.size() - std::min(data.size(), signature_.size()));
    if (!decrypt(data)) {
        data.clear();
        return false;
    }
    if (!(flags_ & kFlagCompressed)) return true;
    std::vector<uint8_t> inflated;
    // Starts with room for four times the compressed size, so 1000 bytes begin with 4000;
    // Zlib::inflate grows it from there if needed.
    const size_t initial = std::min(kInflateLimit, data.size() * 4);
    if (!Zlib::inflate(data.data(), data.size(), initial, kInflateLimit, inflated)) {
        QLOG("encrypted resource does not inflate within %zu bytes", kInflateLimit);
        data.clear();
        return false;
    }
    data.swap(inflated);
    return true;
}

bool ResourceCipher::encode(const std::vector<uint8_t>& plain, std::vector<uint8_t>& out) const {
    // Cleared before the input is read, so `plain` and `out` must be different vectors.
    out.clear();
    std::vector<uint8_t> compressed;
    const std::vector<uint8_t>* input = &plain;
    if (flags_ & kFlagCompressed) {
        if (!Zlib::deflate(plain.data(), plain.size(), compressed)) return false;
        input = &compressed;
    }
    // Padding adds up to one block, and this keeps the padded length within int.
    if (input->size() > INT_MAX - kBlockBytes) return false;
    Ctx ctx(EVP_CIPHER_CTX_new());
    out.resize(input->size() + kBlockBytes);
    int n1 = 0, n2 = 0;
    uint8_t iv[kIvBytes];
    std::memcpy(iv, ivec_, sizeof iv);
    // EVP's default PKCS#7 padding stays on here, matching the check in decrypt. 32 input bytes
    // give n1 = 32 and n2 = 16, so 48 bytes of cipher text, or 64 with the signature.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_, iv) == 1 &&
        EVP_EncryptUpdate(ctx.get(), out.data(), &n1, input->data(), static_cast<int>(input->size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), out.data() + n1, &n2) == 1;
    OPENSSL_cleanse(iv, sizeof iv);
    if (!ok) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(n1 + n2));
    out.insert(out.end(), signature_.begin(), signature_.end());
    return true;
}
