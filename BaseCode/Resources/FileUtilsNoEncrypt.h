#pragma once
// The file reader installed while resource encryption is off: files as they are on disk.
#include "Platform/Files/FileReader.h"

class FileUtilsNoEncrypt : public platform::FileReader {
public:
    bool read(const std::string& fullPath, std::vector<uint8_t>& out) override {
        return readRaw(fullPath, out);
    }
};
