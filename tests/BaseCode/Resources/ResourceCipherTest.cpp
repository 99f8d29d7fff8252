/*
 * Checks ResourceCipher against the openssl command and zlib, so that expected bytes do not come
 * from the class itself; the tests that need the command skip when it cannot be run. An encoded
 * file is cipher text followed by a 16-byte signature when the signature flag is set. Decoding
 * works in place and has three outcomes seen here: the plain bytes, the input untouched when it
 * does not count as encrypted, or an empty vector when it does but cannot be decoded.
 */
#include "BaseCode/Resources/ResourceCipher.h"
#include "tests/BaseCode/Resources/OpenSslCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <zlib.h>

namespace {

// Settings of these tests only (the game's own come from the build).
const std::string kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// 32 digits make the 16 bytes of an AES block; the 64 digits of the key make the 32 bytes of
// AES-256.
const std::string kIvHex = "f0e0d0c0b0a090807060504030201000";
constexpr uint32_t kSigned = ResourceCipher::kFlagSignature;
constexpr uint32_t kSignedCompressed = ResourceCipher::kFlagSignature | ResourceCipher::kFlagCompressed;

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run and a
// failure can be repeated.
std::vector<uint8_t> randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

ResourceCipher cipher(uint32_t flags) {
    return ResourceCipher(ResourceCipher::decodeHex(kKeyHex), ResourceCipher::decodeHex(kIvHex), flags);
}

// Takes the data by value, so the caller's vector stays as it was.
std::vector<uint8_t> withTail(std::vector<uint8_t> data, const std::string& tail) {
    data.insert(data.end(), tail.begin(), tail.end());
    return data;
}

// Digits are read in pairs of either case, and fewer than two whole bytes give an empty result:
// "abcd1" keeps AB CD, while "abc" would leave only AB and so gives nothing. One bad digit empties
// the whole result, as "00g1" shows.
TEST(ResourceCipher, HexDecoding) {
    struct Case {
        std::string hex;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"0aFF", {0x0A, 0xFF}},
        {"A1b2C3", {0xA1, 0xB2, 0xC3}},
        {"abcd1", {0xAB, 0xCD}}, // odd last digit ignored
        {"abc", {}},             // one byte is too short
        {"ab", {}},
        {"", {}},
        {"zz00", {}}, // not hexadecimal
        {"00g1", {}},
    };
    for (const auto& c : cases) {
        const std::string got = ResourceCipher::decodeHex(c.hex);
        EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), c.bytes) << '"' << c.hex << '"';
    }
}

// Only the end of the whole path counts, in either case. A png in a directory name or before a
// further extension does not make a picture, but the bare name "png" does.
TEST(ResourceCipher, WhichNamesArePictures) {
    struct Case {
        const char* path;
        bool picture;
    };
    const Case cases[] = {
        {"res/board.png", true},
        {"res/BOARD.PNG", true},
        {"a.PnG", true},
        {".png", true},
        {"png", true},
        {"res/board.png.bak", false},
        {"res/board.pngx", false},
        {"res/Localized_vi", false},
        {"res/GUILogo.csb", false},
        {"dir.png/readme", false},
        {"res/board.jpg", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceCipher::avaiableFileEncrypt(c.path), c.picture) << c.path;
}

// Rebuilds the signature with single-block AES-128-ECB. No padding is asked for, since openssl
// would otherwise add a second block and the result could no longer serve as the next 16-byte key.
TEST(ResourceCipher, SignatureIsTheIvEncryptedUnderTheKeyHalfForEachRound) {
    if (!opensslcli::available()) GTEST_SKIP() << "openssl command not found";
    const auto iv = ResourceCipher::decodeHex(kIvHex);
    // Round 1: the IV under the first 16 key bytes; each further round under the previous result.
    std::vector<uint8_t> expected = opensslcli::enc("aes-128-ecb", kKeyHex.substr(0, 32), "",
                                                    std::vector<uint8_t>(iv.begin(), iv.end()), true);
    for (uint32_t rounds = 1; rounds <= 3; ++rounds) {
        // The previous result is both the key and the data of the next round.
        if (rounds > 1)
            expected = opensslcli::enc("aes-128-ecb", opensslcli::toHex(expected), "", expected, true);
        // The round count sits in the flags from bit 16 up: 3 rounds add 0x30000 to the signature
        // flag.
        const auto c = cipher(kSigned | (rounds << 16));
        EXPECT_EQ(opensslcli::toHex(c.signature()), opensslcli::toHex(expected)) << rounds << " rounds";
    }
    EXPECT_EQ(cipher(kSigned).signature(), cipher(kSigned | (1u << 16)).signature()) << "0 rounds means one";
    EXPECT_TRUE(cipher(0).signature().empty());
}

TEST(ResourceCipher, EncodedFilesMatchOpenSslAndDecodeBack) {
    if (!opensslcli::available()) GTEST_SKIP() << "openssl command not found";
    // Sizes on both sides of the 16-byte block. Without compression, 15 bytes are padded to 16,
    // but 16 bytes are padded to 32 because a padding block is always added; 0 bytes still give
    // one block.
    for (size_t size : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(17), size_t(4099)}) {
        for (uint32_t flags : {kSigned, kSignedCompressed}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, flags " << flags);
            const auto plain = randomBytes(size, static_cast<unsigned>(size));
            const auto c = cipher(flags);
            std::vector<uint8_t> file;
            ASSERT_TRUE(c.encode(plain, file));
            // Must hold before the signature is split off below, as the iterators step back 16
            // bytes from the end.
            ASSERT_GT(file.size(), 16u);
            EXPECT_EQ(std::string(file.end() - 16, file.end()), c.signature());
            const std::vector<uint8_t> cipherText(file.begin(), file.end() - 16);
            if (flags & ResourceCipher::kFlagCompressed) {
                // openssl decrypts it to a zlib stream of the plain bytes.
                const auto stream = opensslcli::enc("aes-256-cbc", kKeyHex, kIvHex, cipherText, false, true);
                // uncompress takes the room in n and puts the length written there. Passing the
                // exact plain size makes a longer stream fail instead of passing unnoticed.
                uLongf n = plain.size();
                // One byte more than needed, so the buffer has storage even for the empty plain
                // text.
                std::vector<uint8_t> inflated(plain.size() + 1);
                ASSERT_EQ(uncompress(inflated.data(), &n, stream.data(), stream.size()), Z_OK);
                inflated.resize(n);
                EXPECT_EQ(inflated, plain);
            } else {
                // Compared as hex to make a mismatch readable.
                EXPECT_EQ(opensslcli::toHex(cipherText),
                          opensslcli::toHex(opensslcli::enc("aes-256-cbc", kKeyHex, kIvHex, plain)));
            }

            // Decoding overwrites its argument, so it gets a copy.
            std::vector<uint8_t> back = file;
            c.decode("res/picture.png", back);
            EXPECT_EQ(back, plain);
        }
    }
}

// Two conditions must both hold before decode touches the bytes: a picture name, and the signature
// at the end with at least one byte before it. Each case breaks one of them and expects its input
// back unchanged.
TEST(ResourceCipher, WhatIsLeftAsItIs) {
    const auto c = cipher(kSigned);
    std::vector<uint8_t> encrypted;
    ASSERT_TRUE(c.encode(randomBytes(100, 1), encrypted));
    const std::vector<uint8_t> sigOnly(c.signature().begin(), c.signature().end());
    struct Case {
        const char* name;
        std::string path;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"plain picture", "res/a.png", randomBytes(300, 2)},
        {"encrypted bytes under a text name", "res/Localized_vi", encrypted},
        {"encrypted bytes under a layout name", "res/GUILogo.csb", encrypted},
        {"encrypted bytes with a further extension", "res/a.png.orig", encrypted},
        {"the signature alone (16 bytes)", "res/a.png", sigOnly},
        {"shorter than the signature", "res/a.png", std::vector<uint8_t>(sigOnly.begin() + 1, sigOnly.end())},
        {"empty picture", "res/a.png", {}},
    };
    for (const auto& k : cases) {
        auto data = k.bytes;
        c.decode(k.path, data);
        EXPECT_EQ(data, k.bytes) << k.name;
    }
    // 16 bytes of pure signature have no cipher text before them, so 17 is the smallest size that
    // counts as encrypted.
    EXPECT_FALSE(c.isEncryptedData(sigOnly.data(), sigOnly.size()));
    const auto seventeen = withTail({0}, c.signature());
    EXPECT_TRUE(c.isEncryptedData(seventeen.data(), seventeen.size()));
}

// With no signature to look for, the name alone decides: even a null pointer with length 0 counts
// as encrypted, and every picture is put through decryption.
TEST(ResourceCipher, WithoutSignatureEveryPictureIsDecrypted) {
    const auto c = cipher(0);
    EXPECT_TRUE(c.isEncryptedData(nullptr, 0));
    // 40 bytes take 8 bytes of padding to reach three blocks, hence the 48 expected below.
    const auto plain = randomBytes(40, 3);
    std::vector<uint8_t> file;
    ASSERT_TRUE(c.encode(plain, file));
    EXPECT_EQ(file.size(), 48u) << "no signature is appended";
    auto upper = file;
    c.decode("RES/A.PNG", upper);
    EXPECT_EQ(upper, plain);
    auto text = file;
    c.decode("res/FEN", text);
    EXPECT_EQ(text, file);
    // A plain picture is now taken as cipher text: 300 bytes are not whole blocks.
    auto notBlocks = randomBytes(300, 4);
    // 300 is 18 blocks and 12 bytes over, so decryption fails and the picture comes out empty
    // rather than unchanged.
    c.decode("res/b.png", notBlocks);
    EXPECT_TRUE(notBlocks.empty());
}

// Every case ends in the right signature under a picture name, so it gets past the check for
// encrypted data and fails in a later step: block size, padding or inflation.
TEST(ResourceCipher, CorruptFilesAreDeliveredEmpty) {
    if (!opensslcli::available()) GTEST_SKIP() << "openssl command not found";
    const auto c = cipher(kSigned);
    // Blocks whose last plain byte is no valid PKCS#7 padding length.
    auto badPadding = [&](uint8_t last) {
        // Two whole blocks encrypted without padding, so that openssl adds none of its own and the
        // chosen last byte is what the decoder reads as the padding length. Valid lengths are 1 to
        // 16.
        auto block = randomBytes(32, last);
        block.back() = last;
        return withTail(opensslcli::enc("aes-256-cbc", kKeyHex, kIvHex, block, true), c.signature());
    };
    // A valid padding length in the last byte, but one of the other padding bytes changed.
    auto tamperedPadding = [&](uint8_t pad, size_t fromEnd) {
        auto block = randomBytes(32, pad);
        std::fill(block.end() - pad, block.end(), pad);
        // Flips one bit of a padding byte while the last byte keeps the length. For pad 2 and
        // fromEnd 1, byte 30 changes from 0x02 to 0x22 and byte 31 stays 0x02, so a decoder that
        // looks at the last byte alone would accept it.
        block[block.size() - 1 - fromEnd] ^= 0x20;
        return withTail(opensslcli::enc("aes-256-cbc", kKeyHex, kIvHex, block, true), c.signature());
    };
    std::vector<uint8_t> good;
    ASSERT_TRUE(c.encode(randomBytes(64, 5), good));
    auto cut = good;
    // The 64 plain bytes give 80 of cipher text; dropping the first leaves 79 and keeps the
    // signature at the end intact.
    cut.erase(cut.begin()); // cipher text one byte short of whole blocks
    std::vector<uint8_t> notZlib;
    ASSERT_TRUE(c.encode(randomBytes(64, 6), notZlib)); // not compressed, read as compressed below
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t readFlags;
    };
    const std::vector<Case> cases = {
        {"padding byte 0", badPadding(0), kSigned},
        {"padding byte 17", badPadding(17), kSigned},
        {"padding byte 255", badPadding(255), kSigned},
        {"padding 2 with its first byte changed", tamperedPadding(2, 1), kSigned},
        {"padding 8 with a middle byte changed", tamperedPadding(8, 4), kSigned},
        {"padding 16 with its first byte changed", tamperedPadding(16, 15), kSigned},
        {"cipher text not whole blocks", cut, kSigned},
        {"nothing but the signature and one byte", withTail({1}, c.signature()), kSigned},
        {"plain data that is no zlib stream", notZlib, kSignedCompressed},
    };
    for (const auto& k : cases) {
        auto data = k.file;
        // The reading flags come from the case, since the last one decrypts well and fails only
        // when its bytes are inflated.
        cipher(k.readFlags).decode("res/x.png", data);
        EXPECT_TRUE(data.empty()) << k.name << ": " << data.size() << " bytes";
    }
    // A full padding block of 16 on 16 bytes is valid: an empty file.
    auto empty = withTail(opensslcli::enc("aes-256-cbc", kKeyHex, kIvHex, {}), c.signature());
    // 16 bytes of padding block and 16 of signature. The result is empty here too, but as the
    // correct plain text.
    EXPECT_EQ(empty.size(), 32u);
    c.decode("res/x.png", empty);
    EXPECT_TRUE(empty.empty());
}

// The limit itself is allowed and one byte more empties the result. Encoding has no such limit,
// which is how the oversized file can be made here.
TEST(ResourceCipher, InflationStopsAtItsLimit) {
    const auto c = cipher(kSignedCompressed);
    std::vector<uint8_t> atLimit, overLimit;
    ASSERT_TRUE(c.encode(std::vector<uint8_t>(ResourceCipher::kInflateLimit, 'a'), atLimit));
    ASSERT_TRUE(c.encode(std::vector<uint8_t>(ResourceCipher::kInflateLimit + 1, 'a'), overLimit));
    // A run of one letter deflates to a tiny fraction of its size, so the file size says little
    // about the inflated size.
    EXPECT_LT(overLimit.size(), 200000u) << "a small file that would inflate to more than 64 MiB";
    c.decode("res/bomb.png", atLimit);
    EXPECT_EQ(atLimit.size(), ResourceCipher::kInflateLimit);
    c.decode("res/bomb.png", overLimit);
    EXPECT_TRUE(overLimit.empty());
}

// The key is brought to 32 bytes and the IV to 16: extra bytes are dropped and missing ones become
// zeros. Here 20 key bytes take 12 zeros and 10 IV bytes take 6.
TEST(ResourceCipher, KeyAndIvAreCutOrPaddedToTheirSizes) {
    const auto key = ResourceCipher::decodeHex(kKeyHex);
    const auto iv = ResourceCipher::decodeHex(kIvHex);
    const ResourceCipher exact(key, iv, kSigned);
    const ResourceCipher longer(key + "extra", iv + "extra", kSigned);
    const ResourceCipher shortKey(key.substr(0, 20), iv.substr(0, 10), kSigned);
    const ResourceCipher padded(key.substr(0, 20) + std::string(12, '\0'),
                                iv.substr(0, 10) + std::string(6, '\0'), kSigned);
    EXPECT_EQ(exact.signature(), longer.signature());
    EXPECT_EQ(shortKey.signature(), padded.signature());
    std::vector<uint8_t> a, b;
    const auto plain = randomBytes(50, 7);
    // The signature uses just the first 16 key bytes, so it cannot show how bytes 20 to 31 were
    // filled. Encrypting under the whole key does.
    ASSERT_TRUE(shortKey.encode(plain, a));
    ASSERT_TRUE(padded.encode(plain, b));
    EXPECT_EQ(a, b);
    EXPECT_NE(a.size(), 0u);
}

} // namespace
