// The stored settings and the user record in them: the input is the settings file (a
// JSON object whose "quorlin" member is the user record's text). Whatever it holds, the
// store opens and the record loads; what toJson() writes loads back to the same text; the
// set-position progress read from it answers for every position.
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/SetPositionProgress.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Platform/Files/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>

namespace {

std::vector<uint8_t> g_file;

bool readInput(const std::string&, std::vector<uint8_t>& out) {
    out = g_file;
    return true;
}

// Broken files are "kept aside"; nothing needs to be moved for that here.
int keepInPlace(const char*, const char*) {
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_file.assign(data, data + size);
    const std::string folder = fuzz::scratchFolder() + "/store";
    std::filesystem::create_directories(folder);
    {
        platform::SettingsStore store(folder + "/settings.json", {&readInput, &keepInPlace});
        UserInfo user(store);
        user.setLocalData();
        const std::string written = user.toJson();
        // The record as the store keeps it, read back through a second store.
        rapidjson::StringBuffer file;
        rapidjson::Writer<rapidjson::StringBuffer> writer(file);
        writer.StartObject();
        writer.Key(UserInfo::kStoreKey);
        writer.String(written.data(), static_cast<rapidjson::SizeType>(written.size()));
        writer.EndObject();
        g_file.assign(file.GetString(), file.GetString() + file.GetSize());
        platform::SettingsStore saved(folder + "/settings.json", {&readInput, &keepInPlace});
        UserInfo again(saved);
        again.setLocalData();
        fuzz::require(again.toJson() == written);
        // The set-position progress over it: every position has a state, the next one is
        // playable and stays solved once won.
        SetPositionProgress progress(again);
        for (int p = 0; p <= UserInfo::kLastLevel + 1; ++p)
            progress.state(p);
        const int next = progress.next();
        fuzz::require(next >= 1 && next <= UserInfo::kLastLevel && progress.playable(next));
        progress.solved(next, true);
        fuzz::require(progress.state(next) != SetPositionProgress::State::Unsolved);
    }
    // Copies of broken records pile up otherwise.
    std::filesystem::remove_all(folder);
    return 0;
}
