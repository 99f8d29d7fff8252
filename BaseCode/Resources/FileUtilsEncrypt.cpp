/*
 * Reads raw bytes, then decodes them in place; only reading can fail.
 */
#include "BaseCode/Resources/FileUtilsEncrypt.h"

bool FileUtilsEncrypt::read(const std::string& fullPath, std::vector<uint8_t>& out) {
    if (!readRaw(fullPath, out)) return false;
    cipher_->decode(fullPath, out);
    return true;
}
