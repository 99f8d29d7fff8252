/*
 * Runs the openssl command through the shell and exchanges the data with it in files of a
 * temporary directory. The input is written and closed first, then the command runs, then its
 * output file is read back whole. The hex helpers turn bytes into the digits that the command
 * takes as keys.
 */
#include "tests/BaseCode/Resources/OpenSslCli.h"

#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace opensslcli {

bool available() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

std::vector<uint8_t> enc(const std::string& cipher, const std::string& keyHex, const std::string& ivHex,
                         const std::vector<uint8_t>& data, bool nopad, bool decrypt) {
    testsupport::TempDir dir;
    const std::string in = dir.file("in.bin"), out = dir.file("out.bin");
    {
        // The inner scope closes the stream, so the data is flushed before openssl opens the file.
        std::ofstream f(in, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::string cmd = std::string("openssl enc ") + (decrypt ? "-d " : "") + "-" + cipher + " -K " + keyHex;
    // ECB callers pass an empty IV, which leaves the option out.
    if (!ivHex.empty()) cmd += " -iv " + ivHex;
    if (nopad) cmd += " -nopad";
    cmd += " -in '" + in + "' -out '" + out + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl enc failed: " + cipher);
    std::ifstream f(out, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    std::string s;
    // Two digits and the terminating null.
    char cell[3];
    for (uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02x", b);
        s += cell;
    }
    return s;
}

std::string toHex(const std::string& bytes) {
    return toHex(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace opensslcli
