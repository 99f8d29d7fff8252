#pragma once
// The key and IV of the encrypted pictures, as hexadecimal text. They are settings of
// the build (QUORLIN_RESOURCE_KEY and QUORLIN_RESOURCE_IV in cmake/ResourceKeys.cmake),
// compiled into this one place, so the game and quorlin-tool always agree. Never log
// them.
#include <string>

class ResourceKeys {
public:
    // 64 hexadecimal digits: the AES-256 key.
    static std::string keyHex();
    // 32 hexadecimal digits: the CBC initialisation vector.
    static std::string ivHex();
};
