// The reading path of encrypted pictures: signature test, decryption, padding and
// inflation, under settings the input chooses, with and without a valid signature at
// the end; inflation of the input itself; and that encoding then decoding gives the
// input back.
#include "BaseCode/Resources/ResourceCipher.h"
#include "BaseCode/Utils/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Settings of the fuzz target only.
const std::string kKey =
    ResourceCipher::decodeHex("8f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0");
const std::string kIv = ResourceCipher::decodeHex("00ffeeddccbbaa998877665544332211");

const ResourceCipher& cipher(unsigned which) {
    static const ResourceCipher ciphers[] = {
        {kKey, kIv, ResourceCipher::kFlagSignature},
        {kKey, kIv, ResourceCipher::kFlagSignature | ResourceCipher::kFlagCompressed},
        {kKey, kIv, 0},
        {kKey, kIv, ResourceCipher::kFlagCompressed},
    };
    return ciphers[which % 4];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const ResourceCipher& c = cipher(data[0]);
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 4) file.insert(file.end(), c.signature().begin(), c.signature().end());
    std::vector<uint8_t> read = file;
    c.decode((data[0] & 8) ? "res/x.PNG" : "res/x.png", read);
    if (read.size() > ResourceCipher::kInflateLimit) std::abort();

    // The input as the plain data of a file read with compression on: inflation of
    // arbitrary streams, behind a valid cipher text and padding.
    const std::vector<uint8_t> plain(data + 1, data + size);
    std::vector<uint8_t> stream;
    if (!cipher(0).encode(plain, stream)) std::abort();
    cipher(1).decode("res/z.png", stream);
    if (stream.size() > ResourceCipher::kInflateLimit) std::abort();

    std::vector<uint8_t> encoded;
    if (!c.encode(plain, encoded)) std::abort();
    c.decode("a.png", encoded);
    if (encoded != plain) std::abort();
    return 0;
}
