#pragma once
// Keeps each game the controller plays as a game record: its tags and start position when
// play starts, its moves and result when it ends or is left. A finished record goes to
// the sink start-up installs (the user's kept games, GameRecordStore); a game without a
// move is not kept. Main thread only.
#include "Classes/Game/Logic/GameRecord.h"

#include <functional>
#include <string>
#include <vector>

class GameRecorder {
public:
    using Sink = std::function<void(const GameRecord&)>;

    // Where finished records go; empty: nowhere.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    // A game begins: `header` holds its tags and start position (its moves and result
    // are set at the end).
    void begin(GameRecord header);
    bool recording() const { return recording_; }
    // The game being recorded ends with `result` after `moves` (coordinate texts); it
    // is handed to the sink once. Nothing happens when no game is being recorded.
    void finish(const std::vector<std::string>& moves, const std::string& result);
    // The game being recorded as it began: its tags and start position, no moves.
    const GameRecord& current() const { return current_; }
    // The last game finished, moves and result included (empty before the first).
    const GameRecord& last() const { return last_; }

private:
    Sink sink_;
    GameRecord current_;
    GameRecord last_;
    bool recording_ = false;
};
