/*
 * Holds one game at a time, from begin, which drops any moves and result in the header, to the
 * finish that closes it.
 */
#include "Classes/Game/Logic/GameRecorder.h"

void GameRecorder::begin(GameRecord header) {
    current_ = std::move(header);
    current_.moves.clear();
    current_.result = std::string(GameRecord::kUnfinished);
    recording_ = true;
}

void GameRecorder::finish(const std::vector<std::string>& moves, const std::string& result) {
    if (!recording_) return;
    // Cleared before the sink runs, so a finish called from inside the sink does nothing.
    recording_ = false;
    current_.moves = moves;
    current_.result = result;
    last_ = current_;
    if (!moves.empty() && sink_) sink_(last_);
}
