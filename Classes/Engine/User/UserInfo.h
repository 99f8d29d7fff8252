#pragma once
// The player's persistent record: settings, results, set-position progress, the
// unfinished games and the rating state, plus a few values for the current run only.
// Stored as one compact JSON text under the key "quorlin" of the settings store;
// every operation that changes a stored field saves at once, and code that changes a
// field directly calls saveUserData() right after. Main thread only.
#include "Classes/Engine/User/PlayerColour.h"
#include "Classes/Game/Logic/Notation.h"
#include "Platform/Files/JsonParts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

class UserInfo {
public:
    struct BossResult {
        int64_t win = 0;
        int64_t lose = 0;
        int64_t draw = 0;
    };
    // Games of two players on this device, counted apart from the games against the bosses.
    struct TwoPlayerResult {
        int64_t redWin = 0;
        int64_t blackWin = 0;
        int64_t draw = 0;
    };
    static constexpr int kBossCount = Notation::kBossCount;
    static constexpr int kLastLevel = 120;
    static constexpr const char* kStoreKey = "quorlin";
    static constexpr const char* kStartFEN = Notation::kStartFEN;

    // A record with the defaults, kept in the process's settings store.
    static std::unique_ptr<UserInfo> create();
    explicit UserInfo(platform::SettingsStore& store);

    // Loads the stored record: what is well formed is taken, every other field keeps
    // its default (missing keys, values of the wrong type or out of range, arrays of
    // another length). Whole numbers are read however they are written ("3", "3.0").
    // Members this build does not know (at the top, inside a boss entry, entries
    // beyond the sixth) are kept as they were written and written back unchanged.
    // A stored text that does not parse is first kept beside the store under its own
    // name, and so is the settings file as it was when a member could not be read;
    // when no copy can be kept, nothing is saved over it during this run.
    void setLocalData();
    // Where this run's load kept a record it could not read whole (the settings file
    // the store put aside, or the copy kept here); empty when everything was read.
    const std::string& unreadRecordCopy() const { return unreadCopy_; }
    // Writes the record; false when it could not be stored (full disk, read-only
    // folder, a store that could not be read). A failure calls the save-failed notice
    // until it has once told the player.
    bool saveUserData();
    // What tells the player, once per run, that progress could not be saved; it returns
    // false when it could not be shown yet (it is tried again at the next failure).
    // Start-up installs it. Empty: failures are only logged.
    void setSaveFailedNotice(std::function<bool()> notice) { saveFailedNotice_ = std::move(notice); }
    std::string toJson() const;

    // A finished game: result 1 won, -1 lost, 0 drawn (others count only the match).
    void incMatch(int bossIndex, int result);
    // The next set position, up to the last one; returns the level.
    int incMatch2();
    // A finished two-player game: the winner 0 red, 1 black, -1 a draw.
    void incTwoPlayerMatch(int winner);
    // A dark-chess game against the computer ended: 1 won, -1 lost, 0 drawn, at its
    // strength (1 to 3).
    void incDarkMatch(int strength, int result);
    void openBossLevel(int n);
    // Search level of the chosen boss: 2, 4, 6, 8, 9, 10 for bosses 0 to 5, else 6.
    int getBossLevel() const;

    // The unfinished normal game of a boss (indices outside 0 to 5 are ignored).
    void saveFen(int i, const std::string& fen);
    std::string readFEN(int i) const;
    // A slot holds a game when it is neither empty nor the start position.
    bool hasFEN(int i) const;
    void saveFenCoThe(const std::string& fen);
    std::string fenCoThe() const { return fenCoThe_; }
    bool hasFenCoThe() const;

    void saveLocalDate();
    bool avaiableRateApp() const { return rateApp != 1; }

    int64_t totalMatch = 0;
    int64_t totalWin = 0;
    int64_t totalLose = 0;
    int64_t totalDraw = 0;
    std::array<BossResult, kBossCount> bossResults{};
    int32_t bossLevel = -1;
    int32_t levelGame = 1;
    int32_t enableMusic = 1;
    int32_t enableSound = 1;
    int32_t languageGame = -1;
    int32_t bossIndex = 0;
    int32_t firstMove = 0;
    int32_t enableVibrate = 1;
    int32_t hintOfferShown = 0;
    int32_t hintsLeft = 3;
    std::array<std::string, kBossCount> fenGame{};
    std::string localDate;
    int32_t rateApp = 0;
    // One mark per set position (SetPositionProgress); empty until one is won.
    std::string setPositionMarks;
    // Stored (written once it is not red); loading it also sets firstMove (alternate: a
    // side drawn at random).
    PlayerColour playerColour = PlayerColour::Red;
    // Stored (written once a two-player game has been counted).
    TwoPlayerResult twoPlayerResults;
    // A game of two players turns the board at each turn, the side to move at the bottom
    // (1) or not (0). Stored (written once it is not the default: off on the desktop).
    static constexpr int32_t kTurnBoardEachMoveDefault = 0;
    int32_t turnBoardEachMove = kTurnBoardEachMoveDefault;
    // Dark chess: the results against each of the computer's three strengths, the game
    // being played (DarkRecord's text, empty when none) and the strength chosen last.
    static constexpr int kDarkStrengths = 3;
    std::array<BossResult, kDarkStrengths> darkResults{};
    std::string darkGame;
    int32_t darkStrength = 1;

private:
    // False when a member of the record could not be read.
    bool applyJson(const std::string& text);
    bool applyBossResults(const std::string& json);
    bool applyFenGames(const std::string& json);
    bool applyTwoPlayer(const std::string& json);

    platform::SettingsStore& store_;
    std::string fenCoThe_;
    std::string unreadCopy_;
    // What a newer build wrote that this one does not know, as it was written.
    std::vector<platform::JsonPart> unknownMembers_;
    std::array<std::vector<platform::JsonPart>, kBossCount> unknownBossMembers_;
    std::vector<std::string> extraBossEntries_;
    std::vector<std::string> extraFenGames_;
    std::vector<platform::JsonPart> unknownTwoPlayerMembers_;
    bool keepStoredText_ = false;
    bool saveFailedNoticed_ = false;
    std::function<bool()> saveFailedNotice_;
};
