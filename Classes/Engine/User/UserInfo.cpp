/*
 * Loads the player's record from one JSON text in the settings store, changes it through small
 * methods, and writes it back whole. setLocalData fetches the text and applyJson hands each member
 * to a reader; toJson is the counterpart that saveUserData stores. Members and array entries
 * without a field here are mostly carried along as raw JSON and written out again. When something
 * cannot be read, a copy is set aside first, and if that fails keepStoredText_ blocks saving, so
 * the stored text is not overwritten.
 */
#include "Classes/Engine/User/UserInfo.h"

#include "BaseCode/Utils/Log.h"
#include "BaseCode/Utils/Utils.h"
#include "Platform/Files/SettingsStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The start position counts as no saved game; hasFEN and hasFenCoThe both rest on this.
bool isStartOrEmpty(const std::string& fen) {
    return fen.empty() || fen == UserInfo::kStartFEN;
}

// A whole number however it is written ("3", "3.0", "3e0") that fits `T`.
template <class T> bool readWhole(const std::string& json, T& field) {
    // field is written only at the very end, so a refused value leaves it as it was.
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsNumber()) return false;
    int64_t value = 0;
    // Tried before the double, which cannot hold every whole number above 2^53.
    if (doc.IsInt64()) {
        value = doc.GetInt64();
    } else {
        // "3.0" arrives here and passes, while 3.5 differs from its floor and is refused. Whole
        // numbers too large for int64_t also come this way and fail the upper bound.
        const double d = doc.GetDouble();
        // Doubles at or beyond 2^63 do not fit; whole doubles below it convert exactly.
        if (std::floor(d) != d || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
        value = int64_t(d);
    }
    // Matters for the narrower type: 2147483648 fits int64_t but not int32_t, and is refused
    // instead of wrapping.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return false;
    field = T(value);
    return true;
}

bool readText(const std::string& json, std::string& field) {
    std::optional<std::string> text = platform::jsonString(json);
    if (text) field = std::move(*text);
    return text.has_value();
}

// Copies the JSON text out as it stands. The type argument serves only the writer's own checks, so
// kObjectType does for other kinds of value as well.
void writeRaw(rapidjson::Writer<rapidjson::StringBuffer>& w, const std::string& json) {
    w.RawValue(json.data(), json.size(), rapidjson::kObjectType);
}

void writeRawMembers(rapidjson::Writer<rapidjson::StringBuffer>& w,
                     const std::vector<platform::JsonPart>& parts) {
    for (const auto& part : parts) {
        w.Key(part.name.data(), static_cast<rapidjson::SizeType>(part.name.size()));
        writeRaw(w, part.json);
    }
}

// The names of an object of three counters (a boss's results, the two-player results).
using CounterNames = std::array<const char*, 3>;
// Order matters in both lists: the position of a name selects the counter, so the pointers given
// to readCounters and the values given to writeCounters must come in the same order.
constexpr CounterNames kBossCounters = {"WinBoss", "LoseBoss", "DrawBoss"};
constexpr CounterNames kTwoPlayerCounters = {"RedWin", "BlackWin", "Draw"};

// Reads the counters of such an object; its other members are kept in `unknown` as
// written. False when it is not an object or a counter cannot be read.
bool readCounters(const std::string& json, const CounterNames& names, const std::array<int64_t*, 3>& fields,
                  std::vector<platform::JsonPart>& unknown) {
    std::vector<platform::JsonPart> members;
    if (platform::splitJson(json, members) != platform::JsonKind::Object) return false;
    // One bad counter does not stop the loop; the others are still read, and the caller learns of
    // it from the result.
    bool whole = true;
    for (platform::JsonPart& member : members) {
        // The position found is also the index of the field: "LoseBoss" is at 1, so its value goes
        // to fields[1].
        const auto* name = std::find(names.begin(), names.end(), member.name);
        if (name == names.end())
            unknown.push_back(std::move(member));
        else if (!readWhole(member.json, *fields[size_t(name - names.begin())]))
            whole = false;
    }
    return whole;
}

// Three counters of an object (wins, losses, draws) under their names.
void writeCounts(rapidjson::Writer<rapidjson::StringBuffer>& w, const CounterNames& names,
                 const std::array<int64_t, 3>& counts) {
    for (size_t i = 0; i < names.size(); ++i) {
        w.Key(names[i]);
        w.Int64(counts[i]);
    }
}

// Known counters come first and the carried members after them, whatever their order was when
// read.
void writeCounters(rapidjson::Writer<rapidjson::StringBuffer>& w, const CounterNames& names,
                   const std::array<int64_t, 3>& values, const std::vector<platform::JsonPart>& unknown) {
    w.StartObject();
    writeCounts(w, names, values);
    writeRawMembers(w, unknown);
    w.EndObject();
}

// The dark-chess results: {"Win1","Lose1","Draw1", ... "Draw3"}, each a whole number;
// what can be read is taken, false when something could not be.
bool readDarkResults(const std::string& json,
                     std::array<UserInfo::BossResult, UserInfo::kDarkStrengths>& results) {
    std::vector<platform::JsonPart> parts;
    if (platform::splitJson(json, parts) != platform::JsonKind::Object) return false;
    bool whole = true;
    for (const auto& part : parts) {
        const std::string& name = part.name;
        // A name needs a stem and a digit; this also keeps back() off an empty string.
        if (name.size() < 2) continue;
        // "Lose2" gives strength 2, so row results[1], and the stem "Lose" picks its loss counter.
        // Names that do not fit this pattern are passed over without making the result false.
        const int strength = name.back() - '0';
        if (strength < 1 || strength > UserInfo::kDarkStrengths) continue;
        UserInfo::BossResult& row = results[static_cast<size_t>(strength - 1)];
        const std::string stem = name.substr(0, name.size() - 1);
        int64_t* field = stem == "Win"    ? &row.win
                         : stem == "Lose" ? &row.lose
                         : stem == "Draw" ? &row.draw
                                          : nullptr;
        if (field && !readWhole(part.json, *field)) whole = false;
    }
    return whole;
}

} // namespace

// Only builds the object; the stored data comes in with setLocalData.
std::unique_ptr<UserInfo> UserInfo::create() {
    return std::make_unique<UserInfo>(platform::SettingsStore::instance());
}

UserInfo::UserInfo(platform::SettingsStore& store) : store_(store) {}

// Ends in one of three ways: the text was empty or needs nothing more, a copy of the file was made
// because a member was refused, or no copy could be made and saving is blocked for this run.
void UserInfo::setLocalData() {
    keepStoredText_ = false;
    unknownMembers_.clear();
    for (auto& members : unknownBossMembers_)
        members.clear();
    extraBossEntries_.clear();
    extraFenGames_.clear();
    // Starts from what the store itself has set aside; a copy made further down replaces the name.
    unreadCopy_ = store_.keptAside();
    const std::string text = store_.getString(kStoreKey, "");
    // applyJson also returns true for text that is no object at all, because it has then dealt
    // with the copy itself.
    if (text.empty() || applyJson(text)) return;
    // Some member could not be read: its default replaces it at the next save, so the
    // file as it is now is kept first.
    const std::string copy = store_.keepFileCopy(std::string(kStoreKey) + ".unread");
    if (!copy.empty()) {
        QLOG("user data is not read whole; the file is kept as %s", copy.c_str());
        unreadCopy_ = copy;
    } else {
        QLOG("user data is not read whole and no copy could be kept; it is not saved over during this run");
        keepStoredText_ = true;
    }
}

// Returns false when at least one member was refused, which makes the caller keep a copy of the
// file. The members that could be read are in place by then.
bool UserInfo::applyJson(const std::string& text) {
    std::vector<platform::JsonPart> parts;
    if (platform::splitJson(text, parts) != platform::JsonKind::Object) {
        const std::string copy = store_.keepCopy(std::string(kStoreKey) + ".corrupt", text);
        if (!copy.empty()) {
            QLOG("user data is unreadable; kept as %s, defaults used", copy.c_str());
            unreadCopy_ = copy;
        } else {
            QLOG("user data is unreadable and no copy could be kept; defaults used, the stored text is not "
                 "saved over during this run");
            // From here on saveUserData refuses, since a save would replace the only remaining
            // text with defaults.
            keepStoredText_ = true;
        }
        // The copy is what a notice points to; nothing further to keep.
        return true;
    }
    // These helpers make a reader bound to one field. The reader refers to the field itself, so
    // calling it fills the record directly.
    auto whole32 = [](int32_t& field) {
        return [&field](const std::string& json) { return readWhole(json, field); };
    };
    auto whole64 = [](int64_t& field) {
        return [&field](const std::string& json) { return readWhole(json, field); };
    };
    auto textOf = [](std::string& field) {
        return [&field](const std::string& json) { return readText(json, field); };
    };
    // The names must match those toJson writes. A member added only there would land in
    // unknownMembers_ at the next load and then be written twice; one added only here would be
    // read but lost at the next save.
    const std::pair<const char*, std::function<bool(const std::string&)>> readers[] = {
        {"enableMusic", whole32(enableMusic)},
        {"enableSound", whole32(enableSound)},
        {"enableVibrate", whole32(enableVibrate)},
        {"bossLevel", whole32(bossLevel)},
        {"levelGame", whole32(levelGame)},
        {"languageGame", whole32(languageGame)},
        {"totalMatch", whole64(totalMatch)},
        {"totalWin", whole64(totalWin)},
        {"totalLose", whole64(totalLose)},
        {"totalDraw", whole64(totalDraw)},
        {"rateApp", whole32(rateApp)},
        {"localDate", textOf(localDate)},
        {"fenCoThe", textOf(fenCoThe_)},
        {"setPositionMarks", textOf(setPositionMarks)},
        {"InfoBossLevel", [this](const std::string& json) { return applyBossResults(json); }},
        {"fenGame", [this](const std::string& json) { return applyFenGames(json); }},
        {"playerColour",
         [this](const std::string& json) {
             // Read into a local first, so that a number outside the enum never reaches
             // playerColour.
             int32_t value = 0;
             if (!readWhole(json, value) || value < 0 || value > 2) return false;
             playerColour = static_cast<PlayerColour>(value);
             return true;
         }},
        {"TwoPlayer", [this](const std::string& json) { return applyTwoPlayer(json); }},
        {"turnBoardEachMove",
         [this](const std::string& json) {
             int32_t value = 0;
             if (!readWhole(json, value) || value < 0 || value > 1) return false;
             turnBoardEachMove = value;
             return true;
         }},
        {"DarkResults", [this](const std::string& json) { return readDarkResults(json, darkResults); }},
        {"darkGame", textOf(darkGame)},
        {"darkStrength",
         [this](const std::string& json) {
             // Strengths count from 1, so a stored 0 is refused along with those above
             // kDarkStrengths.
             int32_t value = 0;
             if (!readWhole(json, value) || value < 1 || value > kDarkStrengths) return false;
             darkStrength = value;
             return true;
         }},
    };
    bool whole = true;
    for (platform::JsonPart& part : parts) {
        // Goes by the text's members, not by the table: an absent member leaves its field alone,
        // and of two plain values with the same name the later one stands.
        const auto* reader = std::find_if(std::begin(readers), std::end(readers),
                                          [&](const auto& r) { return part.name == r.first; });
        if (reader == std::end(readers)) {
            // Kept as written for toJson, so a member this build does not know survives a save.
            unknownMembers_.push_back(std::move(part));
        } else if (!reader->second(part.json)) {
            QLOG("user data: %s cannot be read; default kept", reader->first);
            whole = false;
        }
    }
    // Worked out after the loop because playerColour may stand anywhere in the text. Black gives
    // 1, Red gives 0 and Alternate draws one of them; the result itself is not written by toJson.
    firstMove = playerColour == PlayerColour::Black       ? 1
                : playerColour == PlayerColour::Alternate ? Utils::random(0, 1)
                                                          : 0;
    return whole;
}

bool UserInfo::applyTwoPlayer(const std::string& json) {
    TwoPlayerResult& two = twoPlayerResults;
    return readCounters(json, kTwoPlayerCounters, {&two.redWin, &two.blackWin, &two.draw},
                        unknownTwoPlayerMembers_);
}

// Entries go to the bosses by position. Those past kBossCount are carried along as raw text, and a
// shorter array leaves the remaining bosses untouched.
bool UserInfo::applyBossResults(const std::string& json) {
    std::vector<platform::JsonPart> entries;
    if (platform::splitJson(json, entries) != platform::JsonKind::Array) return false;
    bool whole = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= size_t(kBossCount)) {
            extraBossEntries_.push_back(std::move(entries[i].json));
            continue;
        }
        BossResult& result = bossResults[i];
        if (!readCounters(entries[i].json, kBossCounters, {&result.win, &result.lose, &result.draw},
                          unknownBossMembers_[i]))
            whole = false;
    }
    return whole;
}

// Works like applyBossResults, with one text per slot in place of an object of counters.
bool UserInfo::applyFenGames(const std::string& json) {
    std::vector<platform::JsonPart> entries;
    if (platform::splitJson(json, entries) != platform::JsonKind::Array) return false;
    bool whole = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= size_t(kBossCount))
            extraFenGames_.push_back(std::move(entries[i].json));
        else if (!readText(entries[i].json, fenGame[i]))
            whole = false;
    }
    return whole;
}

// Builds the whole record anew in a fixed order. Members left out at their default value come back
// right, because applyJson does not touch a field whose member is absent.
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
    w.Int64(totalMatch);
    w.Key("totalWin");
    w.Int64(totalWin);
    w.Key("totalLose");
    w.Int64(totalLose);
    w.Key("totalDraw");
    w.Int64(totalDraw);
    w.Key("rateApp");
    w.Int(rateApp);
    w.Key("localDate");
    str(localDate);
    w.Key("InfoBossLevel");
    w.StartArray();
    for (const auto& b : bossResults) {
        // The index is the distance of b from the start of the array, so each boss gets back the
        // extra members read with it.
        writeCounters(w, kBossCounters, {b.win, b.lose, b.draw},
                      unknownBossMembers_[size_t(&b - bossResults.data())]);
    }
    for (const auto& entry : extraBossEntries_)
        writeRaw(w, entry);
    w.EndArray();
    w.Key("fenGame");
    w.StartArray();
    for (const auto& f : fenGame)
        str(f);
    for (const auto& f : extraFenGames_)
        writeRaw(w, f);
    w.EndArray();
    w.Key("fenCoThe");
    str(fenCoThe_);
    if (!setPositionMarks.empty()) {
        w.Key("setPositionMarks");
        str(setPositionMarks);
    }
    // Written once they differ from their defaults, so that a record of a build before
    // them is written back as it was.
    if (playerColour != PlayerColour::Red) {
        w.Key("playerColour");
        w.Int(static_cast<int32_t>(playerColour));
    }
    const TwoPlayerResult& two = twoPlayerResults;
    // Carried members alone are enough to write the object; with the counters all 0 they would
    // otherwise be lost.
    if (two.redWin != 0 || two.blackWin != 0 || two.draw != 0 || !unknownTwoPlayerMembers_.empty()) {
        w.Key("TwoPlayer");
        writeCounters(w, kTwoPlayerCounters, {two.redWin, two.blackWin, two.draw}, unknownTwoPlayerMembers_);
    }
    if (turnBoardEachMove != kTurnBoardEachMoveDefault) {
        w.Key("turnBoardEachMove");
        w.Int(turnBoardEachMove);
    }
    // A single counter other than 0 brings out the rows of all strengths.
    if (std::any_of(darkResults.begin(), darkResults.end(),
                    [](const BossResult& r) { return r.win || r.lose || r.draw; })) {
        w.Key("DarkResults");
        w.StartObject();
        for (size_t i = 0; i < darkResults.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            // These strings must live until writeCounts returns, as it is given pointers into
            // them. For i = 0 they are "Win1", "Lose1" and "Draw1", the form readDarkResults takes
            // apart.
            const std::string names[] = {"Win" + n, "Lose" + n, "Draw" + n};
            writeCounts(w, {names[0].c_str(), names[1].c_str(), names[2].c_str()},
                        {darkResults[i].win, darkResults[i].lose, darkResults[i].draw});
        }
        w.EndObject();
    }
    if (!darkGame.empty()) {
        w.Key("darkGame");
        str(darkGame);
    }
    if (darkStrength != 1) {
        w.Key("darkStrength");
        w.Int(darkStrength);
    }
    writeRawMembers(w, unknownMembers_);
    w.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    QLOG("%s", text.c_str());
    return text;
}

// False means the change is only in memory. The methods below that call this ignore the result, so
// the notice is how a failure gets reported.
bool UserInfo::saveUserData() {
    const std::string text = toJson();
    // The flag is tested first, so a blocked record does not reach the store at all.
    if (!keepStoredText_ && store_.setString(kStoreKey, text)) return true;
    QLOG("user data not saved");
    // The callback's answer is remembered: after true it is not called again, after false the next
    // failed save tries once more.
    if (!saveFailedNoticed_ && saveFailedNotice_) saveFailedNoticed_ = saveFailedNotice_();
    return false;
}

// Takes exactly 1, -1 or 0 as win, loss or draw; another value raises totalMatch alone. An index
// outside the bosses still counts in the totals: incMatch(-1, 1) raises totalMatch and totalWin
// but no boss's row.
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

// 0 is a win for red and 1 for black; every other value counts as a draw.
void UserInfo::incTwoPlayerMatch(int winner) {
    int64_t& counter = winner == 0   ? twoPlayerResults.redWin
                       : winner == 1 ? twoPlayerResults.blackWin
                                     : twoPlayerResults.draw;
    ++counter;
    saveUserData();
}

// Goes by the sign of result, unlike incMatch: incDarkMatch(2, -1) raises darkResults[1].lose. A
// strength out of range changes and saves nothing.
void UserInfo::incDarkMatch(int strength, int result) {
    if (strength < 1 || strength > kDarkStrengths) return;
    BossResult& row = darkResults[static_cast<size_t>(strength - 1)];
    int64_t& counter = result > 0 ? row.win : result < 0 ? row.lose : row.draw;
    ++counter;
    saveUserData();
}

// Moves levelGame on by one up to kLastLevel and returns where it stands. At the last level
// nothing is saved, so a caller with other changes must save them itself.
int UserInfo::incMatch2() {
    if (levelGame >= kLastLevel) return levelGame;
    ++levelGame;
    saveUserData();
    return levelGame;
}

// Only ever raises the level; an equal or lower n returns without a save.
void UserInfo::openBossLevel(int n) {
    if (bossLevel >= n) return;
    bossLevel = n;
    saveUserData();
}

// Goes by bossIndex, not by bossLevel: index 1 gives 4, and an index outside the bosses gives 6.
// If kBossCount grew without a new number here, the added boss would get 0.
int UserInfo::getBossLevel() const {
    static constexpr int kLevels[kBossCount] = {2, 4, 6, 8, 9, 10};
    return bossIndex >= 0 && bossIndex < kBossCount ? kLevels[bossIndex] : 6;
}

// An index outside the slots is logged and leaves the record unsaved.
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

// Can be false while readFEN returns text, namely when the slot holds the start position.
bool UserInfo::hasFEN(int i) const {
    return i >= 0 && i < kBossCount && !isStartOrEmpty(fenGame[i]);
}

// There is one such slot, so each call replaces the text before it.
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
