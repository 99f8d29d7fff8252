#pragma once
// The file reader installed while resource encryption is on: every file is read from
// disk and then decoded by the cipher it was created with (encrypted pictures are
// decrypted, everything else passes unchanged). Thread-safe: the cipher is immutable.
#include "BaseCode/Resources/ResourceCipher.h"
#include "Platform/Files/FileReader.h"

#include <memory>

class FileUtilsEncrypt : public platform::FileReader {
public:
    explicit FileUtilsEncrypt(std::shared_ptr<const ResourceCipher> cipher) : cipher_(std::move(cipher)) {}

    // False when the file cannot be read; a corrupt encrypted picture is read as empty.
    bool read(const std::string& fullPath, std::vector<uint8_t>& out) override;

private:
    std::shared_ptr<const ResourceCipher> cipher_;
};
