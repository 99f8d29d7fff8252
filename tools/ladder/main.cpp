// quorlin-ladder: the ladder of the bosses, measured on the game's own path. Each match
// pairs a weaker and a stronger player; its games are played in parallel, each opening
// twice with the colours swapped, and the table of scores, Elo steps with their 95 %
// intervals and reply times is printed at the end (docs/strength.md).
//
//   quorlin-ladder [--games N] [--jobs J] [--max-plies P] [--matches A-B,C-D,...]
//   quorlin-ladder --player NAME --seed S      (one player, started by the referee)
#include "tools/ladder/LadderElo.h"
#include "tools/ladder/LadderGame.h"
#include "tools/ladder/LadderPlayer.h"

#include "BaseCode/Utils/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace ladder;

// Uses the syntax of --matches, weaker name first, and goes through the same loop in main, so a
// misspelt name here ends the run with the usage text.
constexpr const char* kDefaultMatches =
    "random-boss1,greedy-boss1,boss1-boss2,boss2-boss3,boss3-boss4,boss4-boss5,boss5-boss6";

// Two-ply openings: a first move of red and a reply of black.
const char* const kRedFirst[] = {"h2e2", "b2e2", "h0g2", "b0c2", "c3c4",
                                 "g3g4", "c0e2", "g0e2", "h2d2", "b2c2"};
const char* const kBlackFirst[] = {"h7e7", "h9g7", "b9c7", "c6c5", "g6g5"};
// Ten first moves times five replies. This count and the divisors in opening() must change
// together with the two arrays.
constexpr int kOpenings = 50;

// The reply changes fastest: n = 7 gives red 7 / 5 = 1, "b2e2", and black 7 % 5 = 2, "b9c7".
// Values 0 to 49 therefore give fifty different pairs.
std::vector<std::string> opening(int n) {
    return {kRedFirst[n / 5 % 10], kBlackFirst[n % 5]};
}

struct Match {
    std::string weaker;
    std::string stronger;
    MatchScore score; // of the stronger player
    // How often each GameResult reason ended a game; printed in the Ends column.
    std::map<std::string, int> reasons;
    std::vector<int> plies;
};

// The game number alone fixes opening, colours and seed, so a job plays the same setup whichever
// thread takes it.
struct Job {
    size_t match;
    int game;
};

// Takes a copy because it sorts. An even count gives the upper of the two middle values: 10, 20,
// 30, 40 gives 30.
long long median(std::vector<long long> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// An empty list needs its own case, since max_element would return end(), which must not be
// dereferenced.
long long longest(const std::vector<long long>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

volatile std::sig_atomic_t g_stop = 0;

void requestStop(int) {
    g_stop = 1;
}

// Returns the exit status 2, so that main can report and leave in one statement.
int usage(const std::string& message) {
    std::fprintf(stderr,
                 "quorlin-ladder: %s\nusage: quorlin-ladder [--games N] [--jobs J] [--max-plies P] "
                 "[--matches A-B,...]\nplayers: boss1 ... boss6, crane, random, greedy\n",
                 message.c_str());
    return 2;
}

// `used` exposes trailing text, so "12x" is refused; stoi throws for no digits or an overflow,
// which also ends as false. `out` changes only on success, so defaults survive a refusal.
bool readNumber(const std::string& text, int low, int high, int& out) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used != text.size() || v < low || v > high) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    Log::setMuted(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    // The player form must match exactly, in this order. Anything else falls to the referee's
    // parser, which refuses --player as an unknown argument.
    if (args.size() == 4 && args[0] == "--player" && args[2] == "--seed") {
        int seed = 0;
        if (!readNumber(args[3], 0, 1 << 30, seed)) return 2;
        // A Ctrl-C reaches the whole process group; the referee ends the players.
        std::signal(SIGINT, SIG_IGN);
        return runPlayer(args[1], static_cast<unsigned>(seed));
    }
    int games = 100, jobs = 6, maxPlies = 300;
    std::string matchText = kDefaultMatches;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option standing last without its value matches no branch below and is reported as an
        // unknown argument.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--games" && hasValue) {
            if (!readNumber(args[++i], 2, 100000, games)) return usage("--games needs a number from 2");
        } else if (args[i] == "--jobs" && hasValue) {
            if (!readNumber(args[++i], 1, 64, jobs)) return usage("--jobs needs a number from 1 to 64");
        } else if (args[i] == "--max-plies" && hasValue) {
            if (!readNumber(args[++i], 10, 2000, maxPlies))
                return usage("--max-plies needs a number from 10");
        } else if (args[i] == "--matches" && hasValue) {
            matchText = args[++i];
        } else {
            return usage("unknown argument '" + args[i] + "'");
        }
    }
    // An odd count goes up by one, 101 to 102. The limit of 100000 is even, so rounding cannot
    // pass it.
    games += games % 2; // each opening with both colourings
    std::vector<Match> matches;
    std::stringstream list(matchText);
    for (std::string item; std::getline(list, item, ',');) {
        // Without a dash the whole item becomes the weaker name and the stronger stays empty,
        // which the name check refuses.
        const size_t dash = item.find('-');
        Match m;
        m.weaker = item.substr(0, dash);
        m.stronger = dash == std::string::npos ? "" : item.substr(dash + 1);
        if (!isPlayerName(m.weaker) || !isPlayerName(m.stronger)) return usage("bad match '" + item + "'");
        matches.push_back(m);
    }
    if (matches.empty()) return usage("no match given");

    char self[4096];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return usage("cannot find the program's own path");
    const std::string program(self, static_cast<size_t>(length));

    // Game by game across the matches, so that a run cut short leaves every match equally far.
    std::vector<Job> queue;
    for (int g = 0; g < games; ++g)
        for (size_t m = 0; m < matches.size(); ++m)
            queue.push_back({m, g});
    // Each fetch_add hands out an index once, so no game is played twice. The value may run past
    // the queue's end as the workers finish.
    std::atomic<size_t> next{0};
    // Ctrl-C (or SIGTERM) ends the run after the games being played; the table shows
    // what was measured.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Guards the match tallies, `replies`, `played` and the progress line while workers run.
    std::mutex mutex;
    // Keyed by player across matches: the times of boss2 from boss1-boss2 and boss2-boss3 end in
    // one list.
    std::map<std::string, std::vector<long long>> replies;
    size_t played = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto worker = [&] {
        // The stop flag is tested before an index is taken, so a stop claims no further job, while
        // a game under way is still finished and counted.
        for (size_t j; !g_stop && (j = next.fetch_add(1)) < queue.size();) {
            const Job job = queue[j];
            Match& match = matches[job.match];
            GameSetup setup;
            // Games 6 and 7 share opening 3; the weaker player has red in game 6, the stronger in
            // game 7. From game 100 the openings repeat.
            const bool strongerRed = job.game % 2 == 1;
            setup.red = strongerRed ? match.stronger : match.weaker;
            setup.black = strongerRed ? match.weaker : match.stronger;
            setup.opening = opening(job.game / 2 % kOpenings);
            // A match has at most 100000 games, so seeds of different matches do not overlap:
            // match 2, game 37 gives 200037.
            setup.seed = static_cast<unsigned>(job.match * 100000 + job.game);
            setup.maxPlies = maxPlies;
            // Played outside the lock; holding it here would make the games run one after another.
            const GameResult r = playGame(program, setup);
            // The result is kept from red's side, so it is turned round when the stronger player
            // had black: a red score of 0 then counts as 1.
            const double stronger = strongerRed ? r.redScore : 1 - r.redScore;
            std::lock_guard<std::mutex> lock(mutex);
            (stronger == 1 ? match.score.wins : stronger == 0 ? match.score.losses : match.score.draws) += 1;
            match.reasons[r.reason] += 1;
            match.plies.push_back(r.plies);
            // Map references stay valid when the next line inserts a key. For a player matched
            // with itself both name the same list.
            auto& redTimes = replies[setup.red];
            auto& blackTimes = replies[setup.black];
            redTimes.insert(redTimes.end(), r.redMs.begin(), r.redMs.end());
            blackTimes.insert(blackTimes.end(), r.blackMs.begin(), r.blackMs.end());
            ++played;
            const char* result = r.redScore == 1 ? "1-0" : r.redScore == 0 ? "0-1" : "1/2";
            std::fprintf(
                stderr,
                "game %s-%s %3d  red %-6s black %-6s  %s %s  %s %3d plies (%s)  ms median/longest red "
                "%lld/%lld black %lld/%lld%s%s\n",
                match.weaker.c_str(), match.stronger.c_str(), job.game, setup.red.c_str(),
                setup.black.c_str(), setup.opening[0].c_str(), setup.opening[1].c_str(), result, r.plies,
                r.reason.c_str(), median(r.redMs), longest(r.redMs), median(r.blackMs), longest(r.blackMs),
                r.illegal.empty() ? "" : "  refused: ", r.illegal.c_str());
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    // After the joins no worker is left, so the tables below read the shared results without the
    // lock.
    for (auto& t : threads)
        t.join();
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;

    // The tables go to standard output and the progress lines to standard error, so redirecting
    // the output keeps the tables alone.
    std::printf("| Weaker | Stronger | Games | Stronger's wins / draws / losses | Stronger's score | "
                "Elo of the stronger (95 %% interval) | Ends | Median plies |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Match& m : matches) {
        std::string ends;
        for (const auto& [reason, count] : m.reasons)
            ends += (ends.empty() ? "" : ", ") + reason + " " + std::to_string(count);
        std::vector<long long> plies(m.plies.begin(), m.plies.end());
        // A match may have no games after an early stop; the score column then shows 0.0 instead
        // of dividing by zero.
        std::printf("| %s | %s | %d | %d / %d / %d | %.1f %% | %s | %s | %lld |\n", m.weaker.c_str(),
                    m.stronger.c_str(), m.score.games(), m.score.wins, m.score.draws, m.score.losses,
                    m.score.games() ? 100.0 * m.score.points() / m.score.games() : 0.0,
                    eloText(estimateElo(m.score)).c_str(), ends.c_str(), median(plies));
    }
    std::printf("\n| Player | Replies | Median ms | Longest ms |\n|---|---|---|---|\n");
    for (const auto& [name, times] : replies)
        std::printf("| %s | %zu | %lld | %lld |\n", name.c_str(), times.size(), median(times),
                    longest(times));
    std::printf("\n%zu of %zu games, %d in parallel, %.1f minutes.\n", played, queue.size(), jobs, minutes);
    return 0;
}
