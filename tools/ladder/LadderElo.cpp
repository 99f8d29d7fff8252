/*
 * Estimates the Elo difference from the mean score per game and its spread, sending the mean and
 * both interval ends through eloOfScore, whose clamped values eloText prints with a sign.
 */
#include "tools/ladder/LadderElo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ladder {

double eloOfScore(double fraction) {
    // Both ends are taken out before the division and the logarithm. estimateElo can also pass
    // values outside 0 to 1, as s - margin and s + margin are not limited.
    if (fraction <= 0) return -kEloLimit;
    if (fraction >= 1) return kEloLimit;
    return std::clamp(-400.0 * std::log10(1.0 / fraction - 1.0), -kEloLimit, kEloLimit);
}

EloEstimate estimateElo(const MatchScore& score) {
    const int n = score.games();
    if (n == 0) return {};
    const double s = score.points() / n;
    // With 6 wins, 2 draws and 2 losses s is 0.7, the variance 0.16 and the margin about 0.25.
    const double variance =
        (score.wins * (1 - s) * (1 - s) + score.draws * (0.5 - s) * (0.5 - s) + score.losses * s * s) / n;
    const double margin = 1.96 * std::sqrt(variance / n);
    return {eloOfScore(s), eloOfScore(s - margin), eloOfScore(s + margin)};
}

std::string eloText(const EloEstimate& e) {
    const auto one = [](double v) {
        char buffer[16];
        if (v >= kEloLimit)
            std::snprintf(buffer, sizeof buffer, ">+%d", static_cast<int>(kEloLimit));
        else if (v <= -kEloLimit)
            std::snprintf(buffer, sizeof buffer, "<-%d", static_cast<int>(kEloLimit));
        else
            std::snprintf(buffer, sizeof buffer, "%+d", static_cast<int>(std::lround(v)));
        return std::string(buffer);
    };
    return one(e.elo) + " (" + one(e.low) + " ... " + one(e.high) + ")";
}

} // namespace ladder
