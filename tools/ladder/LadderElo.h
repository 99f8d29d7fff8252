#pragma once
// The Elo difference shown by a match score, with its 95 % interval from the spread of
// the game results (wins, draws and losses counted apart).
#include <string>

namespace ladder {

struct MatchScore {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int games() const { return wins + draws + losses; }
    double points() const { return wins + 0.5 * draws; }
};

struct EloEstimate {
    double elo = 0;
    double low = 0; // the 95 % interval; +-inf-like values are clamped to +-kEloLimit
    double high = 0;
};

inline constexpr double kEloLimit = 999;

// The Elo difference of a score of `fraction` (0 to 1), clamped to +-kEloLimit.
double eloOfScore(double fraction);
// The estimate of the first player's advantage; all zero for no games.
EloEstimate estimateElo(const MatchScore& score);
// "+123 (+45 ... +201)", with ">" and "<" for a clamped end.
std::string eloText(const EloEstimate& estimate);

} // namespace ladder
