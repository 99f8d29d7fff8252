// Reading the game's pictures: 96 generated PNG files of the sizes pictures have,
// read whole through the file reader, plain against encrypted (and encrypted with
// compression), and the same with PNG decoding, which is what the loading screen pays.
//   build/release/bench/bench_resources
#include "BaseCode/Resources/EncryptManager.h"
#include "BaseCode/Resources/ResourceKeys.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 96;

// The values index names_, so their order must match that of folders[] in the constructor:
// Encrypted is 1, which selects the names under enc/.
enum class Form { Plain, Encrypted, EncryptedCompressed };

// The pictures in three folders (plain/, enc/, encz/) of a temporary root, made once.
class PictureSet {
public:
    // The set is built on the first call and shared by all later ones. The library may call a
    // benchmark function several times to settle its iteration count, and only the first call pays
    // for generating the files.
    static PictureSet& get() {
        static PictureSet set;
        return set;
    }
    ~PictureSet() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Installs the reader for `form` and returns the names to read.
    const std::vector<std::string>& use(Form form) {
        // The manager is shared by the whole process, so the chosen form stays in force until the
        // next call. Call this before reading, and don't mix names from one form with the reader
        // of another.
        auto& manager = EncryptManager::getInstance();
        // The key, the initialisation vector and the flags must be the ones the constructor
        // encoded this form with: signature alone for enc/, signature plus compression for encz/.
        if (form == Form::Plain)
            manager.setEnabledEncrypto(false);
        else
            manager.setEncryptEnabled(
                true, ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                ResourceCipher::decodeHex(ResourceKeys::ivHex()),
                ResourceCipher::kFlagSignature |
                    (form == Form::EncryptedCompressed ? ResourceCipher::kFlagCompressed : 0));
        platform::FileUtils::instance().setSearchPaths({""});
        return names_[static_cast<int>(form)];
    }
    // Total size of the plain PNG files, whichever form is in use.
    size_t plainBytes() const { return plainBytes_; }

private:
    PictureSet() {
        Log::setMuted(true);
        std::string pattern = (fs::temp_directory_path() / "quorlin-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern holds the real folder name
        // only after this call, and root_ is taken from it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        auto& files = platform::FileUtils::instance();
        files.setResourceRoot(root_);
        files.setWritablePath(root_ + "/writable");
        // Both ciphers share one key and vector and differ only in the compression flag, so
        // comparing the two encrypted forms shows what compression changes.
        const ResourceCipher signedOnly(ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                                        ResourceCipher::decodeHex(ResourceKeys::ivHex()),
                                        ResourceCipher::kFlagSignature);
        const ResourceCipher compressed(ResourceCipher::decodeHex(ResourceKeys::keyHex()),
                                        ResourceCipher::decodeHex(ResourceKeys::ivHex()),
                                        ResourceCipher::kFlagSignature | ResourceCipher::kFlagCompressed);
        const char* folders[] = {"plain", "enc", "encz"};
        for (const char* f : folders)
            fs::create_directories(root_ + "/" + f);
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = std::to_string(i) + ".png";
            const std::string plainPath = root_ + "/plain/" + name;
            if (!picture(i).savePng(plainPath)) std::abort();
            // The saved PNG is read back so that both encrypted forms wrap exactly the bytes of
            // the plain file, and the three forms differ only in their packaging.
            std::ifstream in(plainPath, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            plainBytes_ += bytes.size();
            std::vector<uint8_t> enc, encz;
            if (!signedOnly.encode(bytes, enc) || !compressed.encode(bytes, encz)) std::abort();
            write(root_ + "/enc/" + name, enc);
            write(root_ + "/encz/" + name, encz);
            // The same file name goes into each list with its own folder: picture 5 becomes
            // plain/5.png, enc/5.png and encz/5.png.
            for (int k = 0; k < 3; ++k)
                names_[k].push_back(std::string(folders[k]) + "/" + name);
        }
    }

    // Sizes from 64 to 511 pixels a side; smooth shading with some grain, as drawn art has.
    static platform::Image picture(int index) {
        // The two multipliers make width and height vary separately. Picture 1 is 101 x 117;
        // picture 12 is 508 x 252, since 444 stays below 448 while 636 wraps to 188.
        const int w = 64 + (index * 37) % 448, h = 64 + (index * 53) % 448;
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        // The seed depends only on the index, so each run generates the same pixels. Unsigned
        // arithmetic makes the overflow here and in the per-pixel step a defined wrap.
        uint32_t seed = 2654435761u * (index + 1);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
                // The top three bits of the seed add a grain of 0 to 7 to red alone; green and
                // blue stay smooth.
                p[0] = static_cast<uint8_t>(x * 255 / w + (seed >> 29));
                p[1] = static_cast<uint8_t>(y * 255 / h);
                p[2] = static_cast<uint8_t>((x + y + index) & 0xFF);
                // Opaque inside a centred circle and fully transparent outside it. The squared
                // radius is a quarter of the area: a 64 x 64 picture gives 1024, a radius of 32
                // that just reaches the edges.
                p[3] = static_cast<uint8_t>(
                    ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) < w * h / 4 ? 255 : 0);
            }
        }
        return platform::Image(w, h, std::move(rgba));
    }

    static void write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string root_;
    std::vector<std::string> names_[3];
    size_t plainBytes_ = 0;
};

// Picking the form and, on first use, building the files happen before the timed loop. One
// iteration reads the whole set, so the reported time is for all the pictures together.
void readAll(benchmark::State& state, Form form) {
    auto& set = PictureSet::get();
    const auto& names = set.use(form);
    for (auto _ : state) {
        for (const auto& n : names) {
            auto bytes = platform::FileUtils::instance().readBytes(n);
            if (!bytes || bytes->empty()) state.SkipWithError("a picture could not be read");
            benchmark::DoNotOptimize(bytes);
        }
    }
    // Throughput is based on the plain size for every form, so the rates compare the same
    // delivered content even where the stored files differ in length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.plainBytes()));
    state.counters["pictures"] = kPictures;
}

// Works like readAll but goes on to a texture, so the gap between the two for one form is roughly
// the cost of decoding. Resolving the full path is timed as well.
void loadAll(benchmark::State& state, Form form) {
    auto& set = PictureSet::get();
    const auto& names = set.use(form);
    for (auto _ : state) {
        for (const auto& n : names) {
            auto texture = platform::TextureCache::load(platform::FileUtils::instance().fullPath(n));
            if (!texture) state.SkipWithError("a picture could not be decoded");
            benchmark::DoNotOptimize(texture);
        }
    }
    // Counts PNG file bytes, not decoded pixels, which keeps the rate comparable with readAll.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.plainBytes()));
}

} // namespace

// The second argument only labels the result, as in readAll/plain; the third is the form passed on
// to the function.
BENCHMARK_CAPTURE(readAll, plain, Form::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAll, encrypted, Form::Encrypted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAll, encrypted_compressed, Form::EncryptedCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadAll, plain, Form::Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadAll, encrypted, Form::Encrypted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadAll, encrypted_compressed, Form::EncryptedCompressed)->Unit(benchmark::kMillisecond);
