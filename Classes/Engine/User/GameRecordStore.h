#pragma once
// The kept games: one xiangqi PGN file each (docs/game-records.md) in the folder
// "records" of the user's data folder, named by the time it was kept
// ("YYYYmmdd-HHMMSS-NNN.pgn", so names sort oldest first), written whole like the
// settings, the newest kKept kept. Main thread only.
#include "Classes/Game/Logic/GameRecord.h"

#include <cstddef>
#include <string>
#include <vector>

class GameRecordStore {
public:
    static constexpr const char* kFolder = "records";
    static constexpr size_t kKept = 500;

    // What a list of games shows of one, from its tags.
    struct Entry {
        std::string file; // the name inside the folder
        std::string date;
        std::string red;
        std::string black;
        std::string result;
        int plies = 0;
        GameRecord tags; // every tag, no moves
    };

    // The store of the user's data folder as it is now: kFolder in
    // FileUtils::instance().writablePath().
    static GameRecordStore ofUser();

    // A store in `folder` (created when a record is kept) that keeps the newest `kept`.
    explicit GameRecordStore(std::string folder, size_t kept = kKept);

    // Writes the record as a new file and removes the oldest beyond the number kept;
    // the new file's name, empty when it could not be written.
    std::string save(const GameRecord& record);
    // The kept games, newest first; a file that cannot be read is left out (logged).
    std::vector<Entry> list() const;
    // One kept game; false, with the reason in `error`, when it cannot be read.
    bool load(const std::string& file, GameRecord& out, std::string& error) const;
    const std::string& folder() const { return folder_; }

private:
    // The record files' names, oldest first.
    std::vector<std::string> names() const;

    std::string folder_;
    size_t kept_;
};
