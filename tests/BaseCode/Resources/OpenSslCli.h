#pragma once
// The `openssl enc` command line tool, as an independent reference for cipher texts.
#include <cstdint>
#include <string>
#include <vector>

namespace opensslcli {

// True when the `openssl` command can be run.
bool available();

// `openssl enc [-d] -<cipher> -K keyHex [-iv ivHex] [-nopad]` over `data`; throws when
// the command fails.
std::vector<uint8_t> enc(const std::string& cipher, const std::string& keyHex, const std::string& ivHex,
                         const std::vector<uint8_t>& data, bool nopad = false, bool decrypt = false);

std::string toHex(const std::vector<uint8_t>& bytes);
std::string toHex(const std::string& bytes);

} // namespace opensslcli
