// quorlin-tool encrypt / decrypt: the encrypted picture files of the game, under the
// build's key and IV (cmake/ResourceKeys.cmake), the same settings the game reads with.
#include "tools/quorlin-tool/ToolCommand.h"

#include "BaseCode/Resources/ResourceCipher.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "Platform/Files/FileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Filled by the command-line parser and read when the command runs; encrypt and decrypt each have
// their own copy.
struct Files {
    bool compress = false;
    std::string in, out;
};

// The arguments both commands take.
std::shared_ptr<Files> addFiles(CLI::App& command) {
    auto files = std::make_shared<Files>();
    command.add_flag("--compress", files->compress, "zlib inside the encryption");
    command.add_option("in", files->in, "the file to read")->required();
    command.add_option("out", files->out, "the file to write")->required();
    return files;
}

// Key and IV come from the build as hex text. The signature flag is set for every file, the
// compression flag only with --compress, and both commands build their cipher here so that their
// settings cannot drift apart.
ResourceCipher buildCipher(bool compress) {
    return ResourceCipher(ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                          ResourceCipher::decodeHex(ResourceKeys::ivHex()),
                          ResourceCipher::kFlagSignature | (compress ? ResourceCipher::kFlagCompressed : 0));
}

// Replaces an existing file. Returns the command's exit code: 0 when all bytes were written, 1
// otherwise.
int writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below catches a failed open, a failed
    // write and a disk that fills up at the last moment.
    out.close();
    if (!out) {
        std::fprintf(stderr, "quorlin-tool: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

// The reader says why: no such file, too large (FileReader::kMaxFileSize), an I/O error.
int cannotRead(const std::string& path) {
    // Uses errno as the failed read left it, so call this straight after readRaw, with nothing in
    // between that could change it.
    return tool::usageError("cannot read " + path + ": " + std::strerror(errno));
}

// The output file is opened only after the encoding has succeeded, so a failure before that leaves
// an existing file untouched.
int runEncrypt(const Files& files) {
    std::vector<uint8_t> plain;
    if (!platform::FileReader::readRaw(files.in, plain)) return cannotRead(files.in);
    std::vector<uint8_t> encrypted;
    if (!buildCipher(files.compress).encode(plain, encrypted)) {
        std::fprintf(stderr, "quorlin-tool: cannot encrypt %s\n", files.in.c_str());
        return 1;
    }
    return writeFile(files.out, encrypted);
}

int runDecrypt(const Files& files) {
    std::vector<uint8_t> data;
    if (!platform::FileReader::readRaw(files.in, data)) return cannotRead(files.in);
    const ResourceCipher cipher = buildCipher(files.compress);
    // Asked before decoding, so that a file of another kind gets a different message from one that
    // is recognised but fails to decode.
    if (!cipher.isEncryptedData(data.data(), data.size()))
        return tool::usageError(files.in + " is not an encrypted file of this build");
    // Decodes in place: `data` holds the encrypted bytes before the call and the plain ones after
    // it.
    if (!cipher.decodeFile(data)) return tool::usageError(files.in + " is corrupt");
    return writeFile(files.out, data);
}

tool::Run setupEncrypt(CLI::App& command) {
    auto files = addFiles(command);
    return [files] { return runEncrypt(*files); };
}

tool::Run setupDecrypt(CLI::App& command) {
    auto files = addFiles(command);
    return [files] { return runDecrypt(*files); };
}

} // namespace

QUORLIN_TOOL_COMMAND("encrypt", "encrypt a picture file with the build's key", setupEncrypt)
QUORLIN_TOOL_COMMAND("decrypt", "decrypt a picture file encrypted by this build", setupDecrypt)
