/*
 * Keeps games as files in one folder, with the sorted file names as the only index. save picks a
 * name that sorts last where it can, writes the text from PgnWriter and prunes from the front;
 * list walks the same order backwards and load opens one name, both through PgnReader. Nothing is
 * cached, so changes made to the folder from outside show at the next call.
 */
#include "Classes/Engine/User/GameRecordStore.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/PgnReader.h"
#include "Classes/Game/Logic/PgnWriter.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/WholeFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kSuffix = ".pgn";

// Needs at least one character before the suffix: "a.pgn" passes, ".pgn" does not. The time stamp
// is not checked, so another .pgn file put in the folder is listed too and counts towards the
// number kept.
bool isRecordName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, kSuffix) == 0 && name[0] != '.';
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

GameRecordStore GameRecordStore::ofUser() {
    return GameRecordStore(platform::FileUtils::instance().writablePath() + kFolder);
}

GameRecordStore::GameRecordStore(std::string folder, size_t kept) : folder_(std::move(folder)), kept_(kept) {}

// The error_code forms do not throw: a folder that does not exist yet gives an empty list.
std::vector<std::string> GameRecordStore::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isRecordName(name) && it->is_regular_file(ec)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string GameRecordStore::save(const GameRecord& record) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto nameOf = [&stamp](int n) {
        char name[48];
        std::snprintf(name, sizeof name, "%s-%03d%s", stamp, n, kSuffix);
        return std::string(name);
    };
    // The new name sorts after every kept one, also after one of this second removed;
    // with the clock set back, the first free name of this second.
    const auto before = names();
    std::string name;
    // If the last kept name ends in "-004.pgn" and is of this second, 1 to 4 fail and 005 is
    // taken. The three-digit padding makes text order equal number order.
    for (int n = 1; n < 1000 && name.empty(); ++n)
        if (before.empty() || before.back() < nameOf(n)) name = nameOf(n);
    // Runs only when the first pass found nothing.
    for (int n = 1; n < 1000 && name.empty(); ++n)
        if (!std::filesystem::exists(folder_ + "/" + nameOf(n), ec)) name = nameOf(n);
    const std::string text = PgnWriter::write(record, PgnWriter::MoveForm::Wxf);
    // Returning before the pruning means a failed write costs no older game.
    if (name.empty() || !platform::writeWhole(folder_ + "/" + name, text.data(), text.size())) {
        QLOG("game record not kept in %s", folder_.c_str());
        return {};
    }
    auto all = before;
    all.push_back(name);
    // Written as a sum because all.size() - kept_ would wrap round when fewer files exist. With
    // 501 names and 500 kept, only i = 0 is removed. The new name was appended last, so it goes
    // last even if the clock was set back.
    for (size_t i = 0; i + kept_ < all.size(); ++i)
        std::filesystem::remove(folder_ + "/" + all[i], ec);
    return name;
}

std::vector<GameRecordStore::Entry> GameRecordStore::list() const {
    std::vector<Entry> out;
    const auto all = names();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        std::string text, error;
        Entry e;
        if (!readFile(folder_ + "/" + *it, text) || !PgnReader::readTags(text, e.tags, error)) {
            // error is still empty when readFile failed, as readTags is then not reached.
            QLOG("game record %s left out: %s", it->c_str(), error.empty() ? "unreadable" : error.c_str());
            continue;
        }
        e.file = *it;
        e.date = e.tags.tag("Date");
        e.red = e.tags.tag("Red");
        e.black = e.tags.tag("Black");
        e.result = e.tags.result;
        // atoi gives 0 for text that does not start with a number.
        e.plies = std::atoi(e.tags.tag("PlyCount").c_str());
        out.push_back(std::move(e));
    }
    return out;
}

// The name must be a plain one inside the folder: "x/a.pgn" ends correctly but is refused for its
// slash.
bool GameRecordStore::load(const std::string& file, GameRecord& out, std::string& error) const {
    if (!isRecordName(file) || file.find('/') != std::string::npos) {
        error = "'" + file + "' is not the name of a kept game";
        return false;
    }
    std::string text;
    if (!readFile(folder_ + "/" + file, text)) {
        error = "cannot read " + file;
        return false;
    }
    return PgnReader::read(text, out, error);
}
