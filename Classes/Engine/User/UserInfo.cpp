#include "Classes/Engine/User/UserInfo.h"

#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Platform/Files/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace {

bool isStartOrEmpty(const std::string& fen) {
    return fen.empty() || fen == UserInfo::kStartFEN;
}

void readInt(const rapidjson::Value& object, const char* key, int32_t& field) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return;
    if (it->value.IsInt())
        field = it->value.GetInt();
    else
        QLOG("user data: %s is not a whole number; default kept", key);
}

void readString(const rapidjson::Value& object, const char* key, std::string& field) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return;
    if (it->value.IsString())
        field.assign(it->value.GetString(), it->value.GetStringLength());
    else
        QLOG("user data: %s is not text; default kept", key);
}

// The colour under "playerColour": 0 red, 1 black, 2 alternate; any other value keeps the default.
void readColour(const rapidjson::Value& object, PlayerColour& colour) {
    int32_t value = static_cast<int32_t>(colour);
    readInt(object, "playerColour", value);
    if (value >= 0 && value <= 2)
        colour = static_cast<PlayerColour>(value);
    else
        QLOG("user data: playerColour %d is not a colour; default kept", value);
}

} // namespace

std::unique_ptr<UserInfo> UserInfo::create() {
    return std::make_unique<UserInfo>(platform::SettingsStore::instance());
}

UserInfo::UserInfo(platform::SettingsStore& store) : store_(store) {}

void UserInfo::setLocalData() {
    keepStoredText_ = false;
    applyJson(store_.getString(kStoreKey, ""));
}

void UserInfo::applyJson(const std::string& text) {
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        const std::string copy = store_.keepCopy(std::string(kStoreKey) + ".corrupt", text);
        if (!copy.empty()) {
            QLOG("user data is unreadable; kept as %s, defaults used", copy.c_str());
        } else {
            QLOG("user data is unreadable and no copy could be kept; defaults used, the stored text is not "
                 "saved over during this run");
            keepStoredText_ = true;
        }
        return;
    }
    readInt(doc, "enableMusic", enableMusic);
    readInt(doc, "enableSound", enableSound);
    readInt(doc, "enableVibrate", enableVibrate);
    readInt(doc, "bossLevel", bossLevel);
    readInt(doc, "levelGame", levelGame);
    readInt(doc, "languageGame", languageGame);
    readInt(doc, "totalMatch", totalMatch);
    readInt(doc, "totalWin", totalWin);
    readInt(doc, "totalLose", totalLose);
    readInt(doc, "totalDraw", totalDraw);
    readInt(doc, "rateApp", rateApp);
    readString(doc, "localDate", localDate);
    readString(doc, "fenCoThe", fenCoThe_);
    readColour(doc, playerColour);
    firstMove = playerColour == PlayerColour::Black       ? 1
                : playerColour == PlayerColour::Alternate ? Utils::random(0, 1)
                                                          : 0;
    if (auto it = doc.FindMember("TwoPlayer"); it != doc.MemberEnd() && it->value.IsObject()) {
        readInt(it->value, "RedWin", twoPlayerResults.redWin);
        readInt(it->value, "BlackWin", twoPlayerResults.blackWin);
        readInt(it->value, "Draw", twoPlayerResults.draw);
    }

    if (doc.HasMember("fenGame") && doc["fenGame"].IsArray()) {
        const auto& array = doc["fenGame"];
        const rapidjson::SizeType n = std::min<rapidjson::SizeType>(array.Size(), kBossCount);
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            if (!array[i].IsString()) continue;
            fenGame[i].assign(array[i].GetString(), array[i].GetStringLength());
            QLOG("fenGame %s ", fenGame[i].c_str());
        }
    }

    if (doc.HasMember("InfoBossLevel") && doc["InfoBossLevel"].IsArray()) {
        const auto& array = doc["InfoBossLevel"];
        QLOG("array size %d", static_cast<int>(array.Size()));
        const rapidjson::SizeType n = std::min<rapidjson::SizeType>(array.Size(), kBossCount);
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            if (!array[i].IsObject()) continue;
            readInt(array[i], "WinBoss", bossResults[i].win);
            readInt(array[i], "LoseBoss", bossResults[i].lose);
            readInt(array[i], "DrawBoss", bossResults[i].draw);
        }
    }
}

std::string UserInfo::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto str = [&w](const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
    w.StartObject();
    w.Key("enableMusic");
    w.Int(enableMusic);
    w.Key("enableSound");
    w.Int(enableSound);
    w.Key("enableVibrate");
    w.Int(enableVibrate);
    w.Key("bossLevel");
    w.Int(bossLevel);
    w.Key("levelGame");
    w.Int(levelGame);
    w.Key("languageGame");
    w.Int(languageGame);
    w.Key("totalMatch");
    w.Int(totalMatch);
    w.Key("totalWin");
    w.Int(totalWin);
    w.Key("totalLose");
    w.Int(totalLose);
    w.Key("totalDraw");
    w.Int(totalDraw);
    w.Key("rateApp");
    w.Int(rateApp);
    w.Key("localDate");
    str(localDate);
    w.Key("InfoBossLevel");
    w.StartArray();
    for (const auto& b : bossResults) {
        w.StartObject();
        w.Key("WinBoss");
        w.Int(b.win);
        w.Key("LoseBoss");
        w.Int(b.lose);
        w.Key("DrawBoss");
        w.Int(b.draw);
        w.EndObject();
    }
    w.EndArray();
    w.Key("fenGame");
    w.StartArray();
    for (const auto& f : fenGame)
        str(f);
    w.EndArray();
    w.Key("fenCoThe");
    str(fenCoThe_);
    w.Key("playerColour");
    w.Int(static_cast<int32_t>(playerColour));
    w.Key("TwoPlayer");
    w.StartObject();
    w.Key("RedWin");
    w.Int(twoPlayerResults.redWin);
    w.Key("BlackWin");
    w.Int(twoPlayerResults.blackWin);
    w.Key("Draw");
    w.Int(twoPlayerResults.draw);
    w.EndObject();
    w.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    QLOG("%s", text.c_str());
    return text;
}

bool UserInfo::saveUserData() {
    const std::string text = toJson();
    if (!keepStoredText_ && store_.setString(kStoreKey, text)) return true;
    QLOG("user data not saved");
    if (!saveFailedNoticed_ && saveFailedNotice_) saveFailedNoticed_ = saveFailedNotice_();
    return false;
}

void UserInfo::incMatch(int index, int result) {
    ++totalMatch;
    const bool known = index >= 0 && index < kBossCount;
    if (result == 1) {
        ++totalWin;
        if (known) ++bossResults[index].win;
    } else if (result == -1) {
        ++totalLose;
        if (known) ++bossResults[index].lose;
    } else if (result == 0) {
        ++totalDraw;
        if (known) ++bossResults[index].draw;
    }
    saveUserData();
}

void UserInfo::incTwoPlayerMatch(int winner) {
    int32_t& counter = winner == 0   ? twoPlayerResults.redWin
                       : winner == 1 ? twoPlayerResults.blackWin
                                     : twoPlayerResults.draw;
    ++counter;
    saveUserData();
}

int UserInfo::incMatch2() {
    if (levelGame >= kLastLevel) return levelGame;
    ++levelGame;
    saveUserData();
    return levelGame;
}

void UserInfo::openBossLevel(int n) {
    if (bossLevel >= n) return;
    bossLevel = n;
    saveUserData();
}

int UserInfo::getBossLevel() const {
    static constexpr int kLevels[kBossCount] = {2, 4, 6, 8, 9, 10};
    return bossIndex >= 0 && bossIndex < kBossCount ? kLevels[bossIndex] : 6;
}

void UserInfo::saveFen(int i, const std::string& fen) {
    if (i < 0 || i >= kBossCount) {
        QLOG("no saved-game slot %d", i);
        return;
    }
    fenGame[i] = fen;
    saveUserData();
}

std::string UserInfo::readFEN(int i) const {
    return i >= 0 && i < kBossCount ? fenGame[i] : std::string();
}

bool UserInfo::hasFEN(int i) const {
    return i >= 0 && i < kBossCount && !isStartOrEmpty(fenGame[i]);
}

void UserInfo::saveFenCoThe(const std::string& fen) {
    fenCoThe_ = fen;
    saveUserData();
}

bool UserInfo::hasFenCoThe() const {
    return !isStartOrEmpty(fenCoThe_);
}

void UserInfo::saveLocalDate() {
    localDate = Utils::saveLocalDate();
    saveUserData();
}
